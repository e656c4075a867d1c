#pragma once
// ByteCodec: the small deterministic pieces compact records are made of — LEB128 varints
// (zigzag for signed values), raw bytes, URL-safe base64 (A-Z a-z 0-9 - _, no padding) and
// FNV-1a hashes. The reader is bounded and checked: it never reads past its input, a varint
// longer than 10 bytes or overflowing 64 bits fails, and after the first failure every read
// returns 0 and ok() stays false, so a decoder checks once at the end of a section.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

class ByteWriter {
public:
    void Byte(uint8_t b) { out_.push_back(b); }
    void Varint(uint64_t v);
    void Signed(int64_t v) { Varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    void Raw(const void* data, size_t size);
    /// Four bytes, little-endian: a float's exact bits.
    void FloatBits(float f);
    void Text(std::string_view s);  ///< length, then the bytes
    const Bytes& bytes() const { return out_; }
    Bytes& bytes() { return out_; }

private:
    Bytes out_;
};

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const Bytes& b) : ByteReader(b.data(), b.size()) {}

    uint8_t Byte();
    uint64_t Varint();
    int64_t Signed();
    /// A varint that must be at most `max`; fails (reason set) otherwise.
    uint64_t VarintUpTo(uint64_t max, const char* what);
    float FloatBits();
    /// A text of at most maxLength bytes.
    std::string Text(size_t maxLength, const char* what);
    void Fail(const std::string& reason);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    size_t remaining() const { return ok() ? size_ - pos_ : 0; }
    size_t position() const { return pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    std::string error_;
};

namespace Base64Url {
std::string Encode(const Bytes& bytes);
/// False (and out untouched) on any character outside the alphabet or an impossible length.
bool Decode(std::string_view text, Bytes& out);
}  // namespace Base64Url

uint32_t Fnv1a32(const uint8_t* data, size_t size);
/// Continues a 64-bit FNV-1a hash (start from kFnv64Basis).
inline constexpr uint64_t kFnv64Basis = 0xcbf29ce484222325ULL;
uint64_t Fnv1a64(uint64_t hash, const void* data, size_t size);

}  // namespace engine
