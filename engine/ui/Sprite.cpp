/*
 * Turns a sprite name into pixels and, when a GUI backend exists, into a texture. Load splits off
 * the tint, tries the procedural pictures, then a PNG file, and multiplies the tint into the
 * bytes. The loader registered at static initialization gives Assets this same path, and textureId
 * puts off the upload until it is first asked for.
 */
#include "engine/ui/Sprite.h"

#include "engine/data/Resources.h"
#include "engine/platform/GuiBackend.h"
#include "engine/render/Texture.h"
#include "engine/ui/detail/SpriteArt.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

/// Splits "name#rrggbb[aa]" into the name and the tint; false for a malformed tint.
bool SplitTint(const std::string& full, std::string& base, Color& tint) {
    size_t hash = full.rfind('#');
    base = full;
    tint = Color::White();
    if (hash == std::string::npos) return true;
    std::string hex = full.substr(hash + 1);
    if ((hex.size() != 6 && hex.size() != 8) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    // Two hex digits per channel: "ff8800" gives 1, 136 / 255 = 0.533 and 0, with alpha 1 when
    // there are only six digits.
    auto channel = [&](size_t at) { return static_cast<float>(std::strtol(hex.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    tint = {channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 1.0f};
    base = full.substr(0, hash);
    return true;
}

const bool g_loaderRegistered = [] {
    Assets::SetLoader<Sprite>([](const std::string& name) -> std::shared_ptr<Asset> { return Sprite::Load(name); });
    return true;
}();

}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba, SpriteBorder border)
    : Asset(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)), border_(border) {
    (void)g_loaderRegistered;
}

Sprite::~Sprite() = default;

Color Sprite::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Rows are packed without padding, so rgba must hold width * height * 4 bytes; at width 4,
    // pixel (1, 2) starts at byte 36.
    const uint8_t* p = &pixels_[static_cast<size_t>((y * width_ + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

uintptr_t Sprite::textureId() const {
    if (!GuiBackendAvailable()) return 0;
    if (!texture_) texture_ = std::make_shared<Texture>(name(), width_, height_, pixels_);
    return reinterpret_cast<uintptr_t>(texture_->GuiTextureId());
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& name) {
    std::string base;
    Color tint;
    if (!SplitTint(name, base, tint)) return nullptr;
    ui_detail::SpriteImage img;
    // Procedural names win, so a PNG of the same name is not reached.
    if (!ui_detail::MakeProceduralSprite(base, img)) {
        // Files live beside the resource folder: <assets>/sprites/<name>.png; names stay inside it.
        std::filesystem::path relative(base + ".png");
        if (base.empty() || relative.is_absolute()) return nullptr;
        for (const auto& part : relative)
            if (part == "..") return nullptr;
        std::filesystem::path root = std::filesystem::path(Resources::Root()).lexically_normal();
        // A root ending in a slash has an empty last part. Dropping it makes "a/res/" and "a/res"
        // both lead to "a/sprites".
        if (!root.has_filename()) root = root.parent_path();
        std::filesystem::path file = root.parent_path() / "sprites" / relative;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec) || !ui_detail::LoadSpriteFile(file.string(), img)) return nullptr;
    }
    if (tint != Color::White()) {
        const float channels[4] = {tint.r, tint.g, tint.b, tint.a};
        // i % 4 picks the channel of each byte; 200 under a factor of 0.533 becomes 107.
        for (size_t i = 0; i < img.rgba.size(); ++i)
            img.rgba[i] = static_cast<uint8_t>(Mathf::RoundToInt(img.rgba[i] * channels[i % 4]));
    }
    // The full name is kept, tint included, so differently tinted copies of a picture have
    // different asset names.
    return std::make_shared<Sprite>(name, img.width, img.height, std::move(img.rgba), img.border);
}

}  // namespace engine
