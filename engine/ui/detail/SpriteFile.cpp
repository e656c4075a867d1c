// The project's PNG pictures, read with stb_image (compiled here, private to this file).

#include "engine/ui/detail/SpriteArt.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstring>

namespace engine::ui_detail {

bool LoadSpriteFile(const std::string& path, SpriteImage& out) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds; channels receives
    // the file's own count and is not used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return false;
    // Reached only after a successful decode, so a failure leaves out unchanged. The border is
    // never set here and keeps the caller's value.
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    std::memcpy(out.rgba.data(), data, out.rgba.size());
    // The pixels were copied, so the decoder's buffer can go.
    stbi_image_free(data);
    return true;
}

}  // namespace engine::ui_detail
