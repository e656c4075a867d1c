/*
 * Packs a recording into bytes, reads it back with checks, and turns it into timed events for
 * playback. Encode and Decode mirror each other, so a change to a tag, a payload or the order of
 * values in one must be made in the other. Only the step from one entry's frame to the next is
 * stored, which relies on entries being in frame order. Decode gathers errors in the reader's fail
 * state and tests it before it keeps an entry and before it hands over the log.
 */
#include "engine/input/InputLog.h"

#include <cmath>

namespace engine {

namespace {

// Tag kinds (low 3 bits); the rest of the tag is the kind's small payload.
enum Kind : uint64_t { KeyDown = 0, KeyUp = 1, MouseMove = 2, TouchKind = 3, TiltSet = 4, TiltClear = 5, AxisSet = 6, AxisClear = 7 };

// The codes are indexes into kPhases, so the two must change together. Stationary shares the code
// of Moved and comes back as Moved.
uint64_t PhaseCode(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return 0;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: return 1;
        case TouchPhase::Ended: return 2;
        case TouchPhase::Canceled: return 3;
    }
    return 1;
}
constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Canceled};

// The lowest bit of the first varint tells the two forms apart: 0 means a zigzag whole number sits
// above it, 1 means raw float bytes follow. For example, 5 becomes zigzag 10 and varint 20, and -3
// becomes zigzag 5 and varint 10.
void PutValue(ByteWriter& out, float v) {
    constexpr float kWhole = 16777216.0f;  // 2^24: every whole float below is exact
    // Negative zero takes the raw form because an integer would lose its sign. The bound also
    // keeps the cast to int64_t in range.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= kWhole && !(v == 0.0f && std::signbit(v))) {
        out.Varint(static_cast<uint64_t>((static_cast<int64_t>(v) << 1) ^ (static_cast<int64_t>(v) >> 63)) << 1);
    } else {
        out.Varint(1);
        out.FloatBits(v);
    }
}

// Returns 0 once the reader has failed, so callers can read several values in a row and test the
// reader once afterwards.
float GetValue(ByteReader& in, float limit, const char* what) {
    const uint64_t head = in.Varint();
    float v;
    if (head & 1) {
        if (head != 1) in.Fail(std::string("bad ") + what);
        v = in.FloatBits();
    } else {
        // Undoes the zigzag step: for z = 10 the mask is 0 and the result is 5; for z = 5 the mask
        // is all ones, which turns 2 into -3.
        const uint64_t z = head >> 1;
        v = static_cast<float>(static_cast<int64_t>((z >> 1) ^ (~(z & 1) + 1)));
    }
    if (in.ok() && !(std::isfinite(v) && std::fabs(v) <= limit)) in.Fail(std::string(what) + " out of range");
    return in.ok() ? v : 0.0f;
}

}  // namespace

void InputLog::Encode(ByteWriter& out) const {
    out.Varint(frames);
    out.Varint(entries.size());
    uint32_t last = 0;
    for (const Entry& entry : entries) {
        // Frames 3, 3 and 10 are stored as steps 3, 0 and 7. The subtraction is unsigned, so an
        // entry earlier than the one before it would wrap to a huge step.
        out.Varint(entry.frame - last);
        last = entry.frame;
        const InputEvent& e = entry.event;
        switch (e.kind) {
            case InputEvent::Kind::Key:
                out.Varint((static_cast<uint64_t>(e.key) << 3) | (e.down ? KeyDown : KeyUp));
                break;
            case InputEvent::Kind::MouseMove:
                out.Varint(MouseMove);
                PutValue(out, e.position.x);
                PutValue(out, e.position.y);
                break;
            case InputEvent::Kind::Touch:
                // Each finger id takes four consecutive numbers, one per phase code. Finger 2
                // ending gives 2 * 4 + 2 = 10, and with the kind in the low bits the tag is 83.
                out.Varint(((static_cast<uint64_t>(e.fingerId) * 4 + PhaseCode(e.phase)) << 3) | TouchKind);
                PutValue(out, e.position.x);
                PutValue(out, e.position.y);
                break;
            case InputEvent::Kind::Tilt:
                out.Varint(e.tilt ? TiltSet : TiltClear);
                if (e.tilt) {
                    PutValue(out, e.tilt->x);
                    PutValue(out, e.tilt->y);
                    PutValue(out, e.tilt->z);
                }
                break;
            case InputEvent::Kind::Axis: {
                int index = 0;
                while (index < InputAxes::AxisCount() && e.axis != InputAxes::AxisName(index)) ++index;
                out.Varint((static_cast<uint64_t>(index) << 3) | (e.value ? AxisSet : AxisClear));
                if (e.value) PutValue(out, *e.value);
                break;
            }
            case InputEvent::Kind::ReleaseAll: break;  // the recorder writes what it did instead
        }
    }
}

// Fills a local log and moves it into out only after the last check, which is what leaves out
// alone on failure.
bool InputLog::Decode(ByteReader& in, const Limits& limits, InputLog& out, std::string& error) {
    InputLog log;
    log.frames = static_cast<uint32_t>(in.VarintUpTo(limits.maxFrames, "frame count"));
    const uint64_t count = in.VarintUpTo(limits.maxEntries, "entry count");
    // Every entry takes at least two bytes: a count the input cannot hold is refused at once.
    if (in.ok() && count > in.remaining() / 2) in.Fail("entry count " + std::to_string(count) + " is more than the log holds");
    // The sum is kept in 64 bits so that a large step cannot wrap round to a small frame number
    // and pass the check against log.frames.
    uint64_t frame = 0;
    for (uint64_t i = 0; i < count && in.ok(); ++i) {
        frame += in.VarintUpTo(limits.maxFrames, "frame step");
        if (in.ok() && frame >= log.frames) in.Fail("an entry after the last frame");
        // A failed check does not leave the loop at once: the switch still runs on whatever was
        // read, and the test before push_back drops the entry.
        const uint64_t tag = in.Varint();
        const uint64_t small = tag >> 3;
        InputEvent e;
        switch (tag & 7) {
            case KeyDown:
            case KeyUp:
                if (small == 0 || small >= static_cast<uint64_t>(kKeyCodeCount)) in.Fail("unknown key " + std::to_string(small));
                e = InputEvent::KeyChange(static_cast<KeyCode>(small), (tag & 7) == KeyDown);
                break;
            case MouseMove: {
                const float x = GetValue(in, kMaxPosition, "mouse position");
                const float y = GetValue(in, kMaxPosition, "mouse position");
                e = InputEvent::MouseMoveTo({x, y});
                break;
            }
            case TouchKind: {
                if (small / 4 > static_cast<uint64_t>(kMaxFingerId)) in.Fail("finger id " + std::to_string(small / 4));
                const float x = GetValue(in, kMaxPosition, "touch position");
                const float y = GetValue(in, kMaxPosition, "touch position");
                // The remainder is 0 to 3 for any input, so the lookup in kPhases stays in bounds
                // even after the finger id was refused.
                e = InputEvent::TouchChange(static_cast<int>(small / 4), kPhases[small % 4], {x, y});
                break;
            }
            case TiltSet:
            case TiltClear:
                if (small != 0) in.Fail("bad tilt entry");
                if ((tag & 7) == TiltSet) {
                    const float x = GetValue(in, kMaxTilt, "tilt");
                    const float y = GetValue(in, kMaxTilt, "tilt");
                    const float z = GetValue(in, kMaxTilt, "tilt");
                    e = InputEvent::TiltTo(Vector3{x, y, z});
                } else {
                    e = InputEvent::TiltTo(std::nullopt);
                }
                break;
            default: {  // AxisSet, AxisClear
                if (small >= static_cast<uint64_t>(InputAxes::AxisCount())) in.Fail("unknown axis " + std::to_string(small));
                std::optional<float> value;
                if ((tag & 7) == AxisSet) value = GetValue(in, kMaxAxis, "axis value");
                e = InputEvent::AxisOverride(in.ok() ? InputAxes::AxisName(static_cast<int>(small)) : "", value);
                break;
            }
        }
        if (in.ok()) log.entries.push_back({static_cast<uint32_t>(frame), std::move(e)});
    }
    if (!in.ok()) {
        error = "input log: " + in.error();
        return false;
    }
    out = std::move(log);
    return true;
}

// With startTime 0 and frameTime 0.02, an entry of frame 3 gets time 0.07, between frame 2 running
// at 0.06 and frame 3 at 0.08. Entries of one frame share the same time, so their order in the
// list has to be kept.
std::vector<ScriptedInput> InputLog::ToScript(double startTime, float frameTime) const {
    std::vector<ScriptedInput> script;
    script.reserve(entries.size());
    for (const Entry& entry : entries)
        script.push_back({startTime + (static_cast<double>(entry.frame) + 0.5) * frameTime, entry.event});
    return script;
}

}  // namespace engine
