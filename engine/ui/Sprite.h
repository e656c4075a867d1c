#pragma once
// Sprite: a picture for UI images and immediate-mode GUI textures, an asset named in scene
// data ("sprite": "ui/round").
//
// Names (Assets::Find<Sprite>(name), loaded on first use):
//  - procedural pictures made at load, white on transparent so a colour tints them:
//    "white" (also "solid"), "ui/round" (rounded rectangle, 9-slice border), "ui/frame"
//    (rounded outline), "ui/circle", "ui/ring", "ui/arrow_left", "ui/arrow_right", "ui/arrow_up",
//    "ui/arrow_down", "ui/pedal_gas", "ui/pedal_brake", "ui/pause", "ui/sound_on",
//    "ui/sound_off", "ui/gauge_arrow", "ui/gauge_scale";
//  - otherwise a PNG file of the project: <assets>/sprites/<name>.png (beside the resource
//    folder; names may not leave it);
//  - either may end in "#rrggbb" or "#rrggbbaa": the pixels are multiplied by that colour
//    ("ui/round#ff8800").
// An unknown name loads nothing (a scene field naming it is a load error).
//
// Pixels stay in memory (RGBA, 8 bits per channel, rows from the top). While a window is open
// the GUI draws a sprite through a render-layer Texture made from those pixels on first use
// (re-uploaded when the GL context is new); headless, sprites keep their pixels only.

#include "engine/core/Color.h"
#include "engine/data/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

/// 9-slice insets in pixels: the corners keep their size when the picture is stretched.
struct SpriteBorder {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite : public Asset {
public:
    static const char* AssetKind() { return "sprite"; }

    Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba, SpriteBorder border = {});
    ~Sprite() override;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    const SpriteBorder& border() const { return border_; }
    /// Pixel at (x, y), y from the top; clear outside the picture.
    Color PixelAt(int x, int y) const;

    /// The GUI renderer's texture id (an ImTextureID) while a window is open; 0 headless.
    uintptr_t textureId() const;

    /// Makes a sprite from a name as described above; nullptr for an unknown name.
    static std::shared_ptr<Sprite> Load(const std::string& name);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    SpriteBorder border_;
    mutable std::shared_ptr<Texture> texture_;  ///< GPU copy, made on first windowed use
};

}  // namespace engine
