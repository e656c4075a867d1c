/*
 * Keeps the clamped text factor and raises the generation only when it changes: Set(3) after
 * Set(2) leaves it alone.
 */
#include "engine/ui/TextScale.h"

#include <algorithm>

namespace engine {

namespace {
float g_factor = 1.0f;
int g_generation = 0;
}  // namespace

void TextScale::Set(float factor) {
    const float f = std::clamp(factor, 1.0f, kMax);
    if (f == g_factor) return;
    g_factor = f;
    ++g_generation;
}
float TextScale::Get() { return g_factor; }
int TextScale::generation() { return g_generation; }

}  // namespace engine
