/*
 * Converts between WAV bytes and interleaved float samples. Read loads a whole file and passes it
 * to Parse, which walks the chunks, remembers the format and decodes the first data chunk it
 * meets. Write goes the other way, building a 16-bit PCM file in memory before it opens the
 * target. Failures return false with a message in error; Read puts the path in front of Parse's.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Bytes are combined by shifts, low byte first, so the result does not depend on the machine's
// byte order or on alignment.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Parse has checked format and bits beforehand, so the fall-through cases can only be 64-bit float
// and 32-bit PCM.
float DecodeSample(const uint8_t* p, uint16_t format, int bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            float f;
            uint32_t u = U32(p);
            // Copies the bit pattern; a cast would convert the integer's value instead.
            std::memcpy(&f, &u, 4);
            return f;
        }
        uint64_t u = static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, 8);
        return static_cast<float>(d);
    }
    switch (bits) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word, so that shifting back down by 8 extends
            // the sign: FF FF FF becomes -1, not 16777215.
            int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                             (static_cast<uint32_t>(p[2]) << 24)) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
    }
}

void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

bool WavFile::Read(const std::string& path, WavData& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!Parse(bytes.data(), bytes.size(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// out is written only after every check has passed, so a failed parse leaves it as it was.
bool WavFile::Parse(const uint8_t* bytes, size_t size, WavData& out, std::string& error) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    size_t pos = 12;
    // A chunk needs its 8-byte header to be present; fewer bytes left over at the end are ignored.
    while (pos + 8 <= size) {
        const uint8_t* chunk = bytes + pos;
        uint32_t chunkSize = U32(chunk + 4);
        const uint8_t* body = chunk + 8;
        size_t available = size - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) {
                error = "format chunk too short";
                return false;
            }
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            blockAlign = U16(body + 12);
            bits = U16(body + 14);
            if (format == kFormatExtensible) {
                if (chunkSize < 40 || available < 40) {
                    error = "extensible format chunk too short";
                    return false;
                }
                // The extensible tag only says that the real format is here, so the checks below
                // see plain PCM or float.
                format = U16(body + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return false;
            }
            bool pcmOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            bool floatOk = format == kFormatFloat && (bits == 32 || bits == 64);
            if (!pcmOk && !floatOk) {
                error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                        " bits (PCM 8/16/24/32 or float 32/64 only)";
                return false;
            }
            if (channels < 1 || channels > 2) {
                error = std::to_string(channels) + " channels (mono or stereo only)";
                return false;
            }
            if (rate == 0) {
                error = "sample rate 0";
                return false;
            }
            const int bytesPerSample = bits / 8;
            // Decoding steps by bytesPerSample, which is right only when frames are packed without
            // padding: 16-bit stereo must have a block of 4.
            if (blockAlign != bytesPerSample * channels) {
                error = "block size " + std::to_string(blockAlign) + " does not fit the sample format";
                return false;
            }
            // Checked before decoding, so that no sample is read past the end of the buffer.
            if (chunkSize > available) {
                error = "data chunk truncated (" + std::to_string(available) + " of " + std::to_string(chunkSize) +
                        " bytes)";
                return false;
            }
            // A partial last frame is dropped: 10 bytes of 16-bit stereo give 2 frames. An empty
            // data chunk succeeds with no samples.
            size_t frames = chunkSize / blockAlign;
            out.channels = channels;
            out.frequency = static_cast<int>(rate);
            out.samples.resize(frames * channels);
            for (size_t i = 0; i < frames * channels; ++i)
                out.samples[i] = DecodeSample(body + i * bytesPerSample, format, bits);
            return true;
        }
        // A 5-byte chunk moves pos by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1u);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

bool WavFile::Write(const std::string& path, const WavData& data, std::string& error) {
    if (data.channels < 1 || data.channels > 2 || data.frequency <= 0) {
        error = "only mono or stereo at a positive rate can be written";
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(data.samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: the 44-byte header less 8, plus the
    // data. One second of mono at 44100 Hz has 88200 data bytes and stores 88236.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, kFormatPcm);
    Put16(b, static_cast<uint16_t>(data.channels));
    Put32(b, static_cast<uint32_t>(data.frequency));
    // Bytes per second: rate × channels × 2 bytes per sample.
    Put32(b, static_cast<uint32_t>(data.frequency * data.channels * 2));
    Put16(b, static_cast<uint16_t>(data.channels * 2));
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (float s : data.samples) {
        float c = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 within int16_t, where 32768 would not fit. Parse divides by
        // 32768, so 1.0 reads back as about 0.99997.
        Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!out) {
        error = "write failed for " + path;
        return false;
    }
    return true;
}

}  // namespace engine
