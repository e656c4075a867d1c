/*
 * Turns PNG and JPEG data into tightly packed 8-bit RGBA rows, and such rows back into PNG files.
 * Both readers let stb decode into its own buffer, copy that into the caller's vector and free it,
 * so no stb memory leaves them; when decoding fails the vector keeps its old contents.
 */
#include "engine/render/detail/ImageFiles.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstdio>

namespace engine {

bool ReadImageRgba(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string* error) {
    int channels = 0;
    // The final 4 asks stb for four channels whatever the file holds; channels receives the file's
    // own count and goes unused.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        if (error) *error = "cannot read " + file + " (" + (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")";
        return false;
    }
    // Widened to size_t before multiplying, so the product is not formed in int; 2 x 3 pixels copy
    // 24 bytes.
    rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

bool DecodeImageRgba(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<uint8_t>& rgba, std::string* error) {
    int channels = 0;
    // stb takes the length as an int, so a size above that range skips the decoder and fails
    // below.
    stbi_uc* data = size <= 0x7fffffff ? stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4) : nullptr;
    if (!data) {
        if (error) *error = std::string("cannot decode the image (") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")";
        return false;
    }
    rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

bool WritePngRgba(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
    // A 4 x 2 image needs 32 bytes; a longer vector is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    // Encoded in memory and written with every error checked: a full disk or a device that
    // takes no bytes (/dev/full) fails here, not silently in a buffered close.
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &length);
    if (!png) return false;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    bool ok = out && std::fwrite(png, 1, static_cast<size_t>(length), out) == static_cast<size_t>(length);
    // The call stands left of && so that it runs even after a failed write; the same order below
    // closes the file either way.
    if (out) ok = std::fflush(out) == 0 && ok;
    if (out) ok = std::fclose(out) == 0 && ok;
    STBIW_FREE(png);
    return ok;
}

}  // namespace engine
