#pragma once
// Texture: an RGBA image shared by name as an asset: materials sample it, and the
// immediate-mode GUI draws it through GuiTextureId().
//
// Loaded on first use from the resource folder: "UI/Coin" reads <resources>/UI/Coin.png
// (a name may not leave the folder). "White" is a built-in 1 x 1 white texture. Code may make
// textures from pixels and add them with Assets::Add. Pixels stay in memory (they are small)
// so the texture survives the window's context being re-created.

#include "engine/data/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture : public Asset {
public:
    static const char* AssetKind() { return "texture"; }
    /// A texture of width x height pixels, rows top to bottom, 4 bytes (RGBA) each.
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    /// The GUI's texture id (an ImTextureID) with a window open; nullptr headless.
    void* GuiTextureId();
    /// The GL texture name for the current context, uploaded on first use; 0 headless.
    unsigned NativeHandle();

    /// Reads a PNG (or any format stb_image knows); nullptr with *error set when it cannot.
    static std::shared_ptr<Texture> LoadFile(const std::string& name, const std::string& file, std::string* error = nullptr);

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    unsigned glName_ = 0;
    unsigned glGeneration_ = 0;  ///< context generation glName_ belongs to
};

}  // namespace engine
