/*
 * Registers the loader that turns a texture name into an asset, and moves an image's pixels from
 * disk to CPU memory and, on demand, to GL. Loading touches only CPU memory; the upload waits for
 * the first NativeHandle call made while a context is ready. The GL name is kept together with the
 * context generation it was made in, and both the upload and the destructor compare that
 * generation before relying on the name.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/GlApi.h"
#include "engine/render/ModelFile.h"
#include "engine/render/detail/ImageFiles.h"

#include <cstdint>

namespace engine {

namespace {
// Checks the name one '/'-separated part at a time. The loop runs while start <= size, so a
// trailing slash still yields a last, empty part: "UI/" gives "UI", then "" at start 3, and is
// refused.
bool SafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// The bool exists only so that its initializer runs during static initialization and installs the
// loader. Names that ModelFile claims and "White" are settled before the path check.
[[maybe_unused]] const bool g_textureLoader = [] {
    Assets::SetLoader<Texture>([](const std::string& name) -> std::shared_ptr<Asset> {
        if (ModelFile::Names(name)) return ModelFile::Load<Texture>(name);
        if (name == "White") return std::make_shared<Texture>(name, 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
        if (!SafeName(name)) {
            Log::Error("Texture \"", name, "\": not a path inside the resource folder");
            return nullptr;
        }
        std::string error;
        auto texture = Texture::LoadFile(name, Resources::Root() + "/" + name + ".png", &error);
        if (!texture) Log::Error("Texture \"", name, "\": ", error);
        return texture;
    });
    return true;
}();
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : Asset(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {
    // Makes the buffer exactly width * height * 4 bytes, since TexImage2D reads that many from it.
    // A 2 x 2 image needs 16: missing bytes become 255, extra ones are dropped.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
}

Texture::~Texture() {
    // A name from an earlier generation is not deleted, because the same number may now belong to
    // another texture in the current context.
    if (glName_ && gl::Ready() && glGeneration_ == gl::Generation()) gl::DeleteTextures(1, &glName_);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& name, const std::string& file, std::string* error) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (!ReadImageRgba(file, w, h, pixels, error)) return nullptr;
    return std::make_shared<Texture>(name, w, h, std::move(pixels));
}

unsigned Texture::NativeHandle() {
    if (!gl::Ready()) return 0;
    // After a context change the generations differ, so the code below uploads again from pixels_.
    // Only that path leaves the texture bound, so callers must bind the returned name themselves.
    if (glName_ && glGeneration_ == gl::Generation()) return glName_;
    GLuint name = 0;
    gl::GenTextures(1, &name);
    gl::BindTexture(GL_TEXTURE_2D, name);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Uploaded top row first, as the GUI expects (v = 0 at the top); the mesh shader flips v so
    // that uv (0, 0) is the lower-left corner of the image on a mesh.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    // The minifying filter below samples mipmaps; without these levels the texture would be
    // incomplete.
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glName_ = name;
    glGeneration_ = gl::Generation();
    return glName_;
}

void* Texture::GuiTextureId() {
    unsigned name = NativeHandle();
    return name ? reinterpret_cast<void*>(static_cast<uintptr_t>(name)) : nullptr;
}

}  // namespace engine
