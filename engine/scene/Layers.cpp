/*
 * Maps layer numbers to names through one shared table that Define can overwrite at run time, and
 * builds bit masks from names.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    auto& names = Names();
    // Unnamed slots hold empty strings; without the empty check, an empty name would match slot 3
    // instead of giving -1.
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return "";
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const std::string& n : names) {
        int l = NameToLayer(n);
        // "Water" and "UI" give 1 << 4 | 1 << 5 = 48; the -1 of an unknown name must not reach the
        // shift.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

bool LayerMask::Define(int layer, const std::string& name) {
    if (layer < 0 || layer > 31) return false;
    Names()[static_cast<size_t>(layer)] = name;
    return true;
}

}  // namespace engine
