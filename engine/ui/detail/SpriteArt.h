#pragma once
// The pictures behind Sprite: procedural shapes made from a name, and the project's own PNG
// files (private to engine/ui).

#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace engine::ui_detail {

struct SpriteImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  ///< rows from the top
    SpriteBorder border;
};

/// The procedural picture of this name (white shapes on transparent); false when none.
bool MakeProceduralSprite(const std::string& name, SpriteImage& out);
/// Reads a PNG (or another format stb_image reads) as RGBA; false when missing or unreadable.
bool LoadSpriteFile(const std::string& path, SpriteImage& out);

}  // namespace engine::ui_detail
