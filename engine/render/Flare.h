#pragma once
// Flare: the glow sprite drawn over a light when the camera that sees it has its flare
// layer on (FlareLayer). A light carries one through its `flare` field; clearing that field
// removes the light's flare.
//
// Built-in flares by name: "Glow" (a soft round glow) and "Sun" (larger, for directional
// lights). Code may make others and add them with Assets::Add.

#include "engine/core/Color.h"
#include "engine/data/Asset.h"

#include <string>

namespace engine {

class Flare : public Asset {
public:
    static const char* AssetKind() { return "flare"; }
    explicit Flare(std::string name) : Asset(std::move(name)) {}

    float size = 0.08f;            ///< diameter as a fraction of the screen height at brightness 1
    Color color = Color::White();  ///< tint, multiplied by the light's colour
    float brightness = 1.0f;       ///< multiplies the light's intensity
};

}  // namespace engine
