/*
 * Turns a recorded run into bytes and back. Encode writes the fields in one fixed order and closes
 * with a check over everything before it. Decode tests size, magic, format and check first, then
 * reads the fields in the same order through one reader that remembers a failure. A field added to
 * one of the two therefore has to be added to the other at the same place, and the format number
 * is what tells old bytes from new.
 */
#include "game/ghost/GhostRecord.h"

#include "game/setup/VehicleList.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace engine;

namespace {

constexpr uint8_t kMagic[4] = {'O', 'T', 'G', 'R'};
constexpr uint8_t kFormat = 1;
constexpr uint8_t kFlagLog = 1;

// Shifting sends the low byte first whatever the machine's byte order, and copying the bits keeps
// the value exact. 1.0 has the bits 3FF0000000000000 in hex, so it goes out as six zero bytes,
// then F0, then 3F.
void PutDouble(ByteWriter& w, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i) w.Byte(static_cast<uint8_t>(bits >> (8 * i)));
}

// Each byte is widened to 64 bits before its shift, because an int cannot be shifted by 32 or
// more. Any bit pattern is accepted here, NaN and infinity included, so the caller has to
// range-check the result.
double GetDouble(ByteReader& r) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(r.Byte()) << (8 * i);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

/// Seconds of a world clock: finite, from 0 to the longest run the game takes.
bool IsClockSeconds(double s) { return std::isfinite(s) && s >= 0.0 && s <= 1e7; }

}  // namespace

Bytes GhostRecord::Encode(bool withLog) const {
    ByteWriter w;
    w.Raw(kMagic, sizeof kMagic);
    w.Byte(kFormat);
    w.Varint(contentVersion);
    w.Text(scene);
    w.Varint(seed);
    w.Varint(static_cast<uint64_t>(car));
    w.Signed(controllerType);
    w.FloatBits(tiltSensitivity);
    w.FloatBits(tiltDeadZone);
    w.Varint(static_cast<uint64_t>(screenWidth));
    w.Varint(static_cast<uint64_t>(screenHeight));
    PutDouble(w, clock.time);
    PutDouble(w, clock.unscaledTime);
    PutDouble(w, clock.fixedTime);
    PutDouble(w, clock.accumulator);
    w.Varint(static_cast<uint64_t>(clock.frameCount));
    w.Varint(frames);
    w.FloatBits(distance);
    // The flag needs both the caller's wish and a log to write, so a record without one never
    // announces it. The local hides the member of the same name, hence this->log below.
    const bool log = withLog && hasLog;
    w.Byte(log ? kFlagLog : 0);
    if (log) this->log.Encode(w);
    // Computed before its own four bytes are appended, so it covers the magic, the format and all
    // fields but not itself.
    const uint32_t check = Fnv1a32(w.bytes().data(), w.bytes().size());
    for (int i = 0; i < 4; ++i) w.Byte(static_cast<uint8_t>(check >> (8 * i)));
    return std::move(w.bytes());
}

// Fields are gathered in a local record and moved to out only at the very end, so a refusal leaves
// out as it was. Each refusal uses the comma operator: it assigns the error, then returns false.
bool GhostRecord::Decode(const Bytes& bytes, GhostRecord& out, std::string& error) {
    if (bytes.size() > kMaxBytes) return error = "the record is " + std::to_string(bytes.size()) + " bytes, more than a run holds", false;
    // The smallest size let through is 9 bytes: 4 of magic, 1 of format, 4 of check. That makes
    // bytes[4] readable and keeps both subtractions below, size - 4 and body - 5, from wrapping
    // under zero.
    if (bytes.size() < sizeof kMagic + 1 + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return error = "not a run record", false;
    if (bytes[4] != kFormat) return error = "a run record of another format (" + std::to_string(bytes[4]) + ")", false;
    const size_t body = bytes.size() - 4;
    uint32_t check = 0;
    for (int i = 0; i < 4; ++i) check |= static_cast<uint32_t>(bytes[body + static_cast<size_t>(i)]) << (8 * i);
    if (check != Fnv1a32(bytes.data(), body)) return error = "the record is damaged (its check does not match)", false;

    // The reader starts after magic and format and stops before the check, so no field can be read
    // out of the check's bytes.
    ByteReader r(bytes.data() + 5, body - 5);
    GhostRecord g;
    g.contentVersion = r.Varint();
    g.scene = r.Text(kMaxSceneName, "scene name length");
    // A build-list name: letters, digits, '_', '-' and spaces, never a path.
    if (r.ok() && (g.scene.empty() || g.scene.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_- ") !=
                                          std::string::npos))
        r.Fail("a scene name that is no scene's");
    g.seed = r.Varint();
    g.car = static_cast<int>(r.VarintUpTo(VehicleList::VehicleCount - 1, "car"));
    // Tested as 64 bits before narrowing: 2147483648 is refused here instead of turning into
    // another int by the cast.
    const int64_t controller = r.Signed();
    if (controller < std::numeric_limits<int>::min() || controller > std::numeric_limits<int>::max()) r.Fail("controller type out of range");
    g.controllerType = static_cast<int>(controller);
    g.tiltSensitivity = r.FloatBits();
    g.tiltDeadZone = r.FloatBits();
    if (r.ok() && !(std::isfinite(g.tiltSensitivity) && std::fabs(g.tiltSensitivity) <= 100.0f && std::isfinite(g.tiltDeadZone) &&
                    std::fabs(g.tiltDeadZone) <= 1.0f))
        r.Fail("tilt settings out of range");
    g.screenWidth = static_cast<int>(r.VarintUpTo(8192, "screen width"));
    g.screenHeight = static_cast<int>(r.VarintUpTo(8192, "screen height"));
    // The reads above bound the size only from above, so the lower bound needs its own test: 63 is
    // refused, 64 passes.
    if (r.ok() && (g.screenWidth < 64 || g.screenHeight < 64)) r.Fail("screen size below 64 pixels");
    g.clock.time = GetDouble(r);
    g.clock.unscaledTime = GetDouble(r);
    g.clock.fixedTime = GetDouble(r);
    g.clock.accumulator = GetDouble(r);
    if (r.ok() && !(IsClockSeconds(g.clock.time) && IsClockSeconds(g.clock.unscaledTime) && IsClockSeconds(g.clock.fixedTime) &&
                    std::isfinite(g.clock.accumulator) && g.clock.accumulator >= 0.0 && g.clock.accumulator < 1.0))
        r.Fail("clock out of range");
    g.clock.frameCount = static_cast<long long>(r.VarintUpTo(1'000'000'000, "frame count"));
    g.frames = static_cast<uint32_t>(r.VarintUpTo(kMaxFrames, "frames"));
    g.distance = r.FloatBits();
    if (r.ok() && !(std::isfinite(g.distance) && g.distance >= 0.0f && g.distance <= 1e7f)) r.Fail("distance out of range");
    const uint8_t flags = r.Byte();
    // Any bit besides the log flag is refused: 1 passes, while 3 leaves 2 after the mask and
    // fails.
    if (r.ok() && (flags & ~kFlagLog) != 0) r.Fail("unknown flags");
    // Reader failures from all the fields above are reported here, before the flag is trusted to
    // start reading a log.
    if (!r.ok()) return error = "run record: " + r.error(), false;
    g.hasLog = (flags & kFlagLog) != 0;
    if (g.hasLog) {
        InputLog::Limits limits;
        limits.maxFrames = kMaxFrames;
        if (!InputLog::Decode(r, limits, g.log, error)) return false;
        // The frame count is stored in the record and in the log. The replay steps by the record's
        // count but takes its input from the log, so the two must agree.
        if (g.log.frames != g.frames) return error = "the input log's length does not match the run's", false;
    }
    if (r.remaining() != 0) return error = "run record: " + std::to_string(r.remaining()) + " bytes after its end", false;
    out = std::move(g);
    return true;
}
