#pragma once
// Reading and writing image files (stb_image / stb_image_write, compiled privately into this
// one file with static linkage so no other layer's copy of stb can clash with it).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Reads an image as RGBA rows, top row first. False with *error set when it cannot.
bool ReadImageRgba(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string* error);
/// Decodes an image file's bytes (PNG, JPEG) as RGBA rows, top row first. False with *error set.
bool DecodeImageRgba(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<uint8_t>& rgba, std::string* error);
/// Writes RGBA rows (top row first) as a PNG. False when the file cannot be written.
bool WritePngRgba(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
