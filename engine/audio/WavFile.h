#pragma once
// WavFile: reading and writing RIFF/WAVE files without any library.
//   - Read: PCM 8-bit (unsigned), 16/24/32-bit (signed), IEEE float 32/64-bit, and the
//     WAVE_FORMAT_EXTENSIBLE wrapper of those; 1 or 2 channels. Samples become floats in
//     [-1, 1]. Unknown chunks are skipped; a truncated data chunk is an error.
//   - Write: 16-bit PCM (what the project's tools produce), clamped to [-1, 1].

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int channels = 1;
    int frequency = 44100;       ///< Hz
    std::vector<float> samples;  ///< interleaved
};

class WavFile {
public:
    static bool Read(const std::string& path, WavData& out, std::string& error);
    static bool Parse(const uint8_t* bytes, size_t size, WavData& out, std::string& error);
    static bool Write(const std::string& path, const WavData& data, std::string& error);
};

}  // namespace engine
