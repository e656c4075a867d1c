/*
 * Installs the flare loader during static initialisation, so looking up a built-in name creates
 * its asset.
 */
#include "engine/render/Flare.h"

#include <memory>

namespace engine {

namespace {
[[maybe_unused]] const bool g_flareLoader = [] {
    Assets::SetLoader<Flare>([](const std::string& name) -> std::shared_ptr<Asset> {
        if (name == "Glow") return std::make_shared<Flare>(name);
        if (name == "Sun") {
            auto sun = std::make_shared<Flare>(name);
            // More than four times the default 0.08, but dimmer at 0.6.
            sun->size = 0.35f;
            sun->color = {1.0f, 0.95f, 0.85f, 1.0f};
            sun->brightness = 0.6f;
            return sun;
        }
        return nullptr;
    });
    return true;
}();
}  // namespace

}  // namespace engine
