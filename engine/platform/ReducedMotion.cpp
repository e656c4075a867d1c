/*
 * Set overwrites one file-local flag, and On returns its latest value.
 */
#include "engine/platform/ReducedMotion.h"

namespace engine {

namespace {
bool g_reduced = false;
}  // namespace

bool ReducedMotion::On() { return g_reduced; }
void ReducedMotion::Set(bool reduced) { g_reduced = reduced; }

}  // namespace engine
