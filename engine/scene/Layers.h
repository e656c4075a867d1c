#pragma once
// Layers (0..31) by name, and layer masks. Built-in layers: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI". The project names the rest in assets/scenes/build.json.

#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
public:
    static constexpr int Everything = ~0;
    /// Layer number of a name, -1 when the name is unknown.
    static int NameToLayer(const std::string& name);
    /// Name of a layer, "" when unnamed.
    static std::string LayerToName(int layer);
    /// Mask with the bits of the named layers (unknown names are skipped).
    static int GetMask(std::initializer_list<std::string> names);
    /// Names a layer (from project settings or tests); false for a bad number.
    static bool Define(int layer, const std::string& name);
};

}  // namespace engine
