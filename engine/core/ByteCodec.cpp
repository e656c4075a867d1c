/*
 * Packs numbers, float bits and text into bytes, reads them back, and turns bytes into
 * URL-friendly characters and hashes. The writer appends to one buffer; the reader moves a
 * position over memory it does not own, which must outlive it. Nothing in the bytes marks a
 * field's type, so reads must come in the order of the writes. The first failure is kept, and
 * later reads yield zero or empty values.
 */
#include "engine/core/ByteCodec.h"

#include <cstring>

namespace engine {

// [SECTION] writer

void ByteWriter::Varint(uint64_t v) {
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02.
    while (v >= 0x80) {
        out_.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(v));
}

void ByteWriter::Raw(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), p, p + size);
}

void ByteWriter::FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    // Shifting fixes the byte order whatever the host's: 1.0f (0x3F800000) is written 00 00 80 3F.
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void ByteWriter::Text(std::string_view s) {
    Varint(s.size());
    Raw(s.data(), s.size());
}

// [SECTION] reader

void ByteReader::Fail(const std::string& reason) {
    // Keeps the first reason, since later ones tend to follow from it. The added position keeps
    // error_ non-empty, and that is what makes ok() false.
    if (error_.empty()) error_ = reason + " (at byte " + std::to_string(pos_) + ")";
}

uint8_t ByteReader::Byte() {
    if (!ok()) return 0;
    if (pos_ >= size_) {
        Fail("ends early");
        return 0;
    }
    return data_[pos_++];
}

uint64_t ByteReader::Varint() {
    uint64_t v = 0;
    for (int i = 0; i < 10; ++i) {
        const uint8_t b = Byte();
        if (!ok()) return 0;
        // Nine bytes carry 63 bits, so the tenth may add just one: 0 or 1 passes, and a larger
        // value or a continuation bit fails.
        if (i == 9 && b > 1) {
            Fail("a number past 64 bits");
            return 0;
        }
        v |= static_cast<uint64_t>(b & 0x7f) << (7 * i);
        if (!(b & 0x80)) return v;
    }
    Fail("a number past 64 bits");
    return 0;
}

int64_t ByteReader::Signed() {
    const uint64_t z = Varint();
    // Undoes the zigzag: the second term is all ones for odd z and zero for even, so 3 gives -2
    // and 4 gives 2.
    return static_cast<int64_t>((z >> 1) ^ (~(z & 1) + 1));
}

uint64_t ByteReader::VarintUpTo(uint64_t max, const char* what) {
    const uint64_t v = Varint();
    if (ok() && v > max) Fail(std::string(what) + " " + std::to_string(v) + " is past its limit " + std::to_string(max));
    return ok() ? v : 0;
}

float ByteReader::FloatBits() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(Byte()) << (8 * i);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Some bytes may have been read before the failure, so the partial pattern is replaced by
    // zero.
    return ok() ? f : 0.0f;
}

std::string ByteReader::Text(size_t maxLength, const char* what) {
    const size_t n = static_cast<size_t>(VarintUpTo(maxLength, what));
    if (!ok()) return {};
    // Compared with the bytes left, because pos_ + n could wrap for a huge n; pos_ never passes
    // size_, so the subtraction cannot.
    if (n > size_ - pos_) {
        Fail("ends early");
        return {};
    }
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
}

// [SECTION] base64url

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The inverse of kAlphabet, so the two must change together; -1 marks a character outside it.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}
}  // namespace

std::string Base64Url::Encode(const Bytes& bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t acc = 0;
    int bits = 0;
    for (uint8_t b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(acc >> bits) & 63]);
        }
    }
    // The last 2 or 4 bits are filled with zeros on the right: the single byte 0xFF becomes "_w".
    if (bits > 0) out.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
    return out;
}

bool Base64Url::Decode(std::string_view text, Bytes& out) {
    if (text.size() % 4 == 1) return false;  // no byte count gives that many characters
    Bytes bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = Sextet(c);
        if (v < 0) return false;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(acc >> bits));
        }
    }
    // "_w" gives 0xFF, but "_x" leaves the bits 0001 and is refused, so each byte sequence has one
    // accepted spelling.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return false;  // stray low bits: not what Encode writes
    out = std::move(bytes);
    return true;
}

// [SECTION] hashes

uint32_t Fnv1a32(const uint8_t* data, size_t size) {
    uint32_t h = 0x811c9dc5u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 0x01000193u;
    return h;
}

// Taking the running hash lets data come in pieces: hashing "ab" and then "c" equals hashing "abc"
// at once.
uint64_t Fnv1a64(uint64_t hash, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 0x100000001b3ULL;
    return hash;
}

}  // namespace engine
