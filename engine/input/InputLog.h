#pragma once
// InputLog: what the input system saw in each game frame of a recording, as the events that
// rebuild the same state (InputRecorder makes it), in a compact byte form, and back into the
// scripted backend's events (InputScript) for a replay.
//
// Bytes (all varints, ByteCodec): frame count, entry count, then per entry the frame delta
// since the previous entry (runs of unchanged frames cost nothing), a tag (kind + small
// payload: key code, finger id and phase, axis index) and the kind's values. A position or
// tilt component that is a whole number of pixels is one zigzag varint, anything else its
// four float bytes, so every value comes back bit for bit.
//
// Decoding is bounded and checked against Limits: a count, finger, key, axis or value out of
// range, a truncated or overlong input, is an error naming what was wrong; nothing is kept.

#include "engine/core/ByteCodec.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct InputLog {
    struct Entry {
        uint32_t frame = 0;  ///< recorded frame, from 0
        InputEvent event;    ///< Key, MouseMove, Touch (finger ids), Tilt or Axis
    };
    struct Limits {
        uint32_t maxFrames = 200'000;   ///< about 66 minutes at 50 frames a second
        uint32_t maxEntries = 400'000;
    };
    static constexpr int kMaxFingerId = 31;
    static constexpr float kMaxPosition = 1.0e6f;  ///< pixels
    static constexpr float kMaxTilt = 16.0f;       ///< g
    static constexpr float kMaxAxis = 1.0e6f;

    uint32_t frames = 0;         ///< frames recorded
    std::vector<Entry> entries;  ///< in frame order; within a frame, in the order to apply

    void Encode(ByteWriter& out) const;
    /// Reads what Encode wrote; false with `error` set (and `out` untouched) when it is bad.
    static bool Decode(ByteReader& in, const Limits& limits, InputLog& out, std::string& error);

    /// The scripted backend's events for a replay whose frame f runs at real time
    /// startTime + (f + 1) × frameTime (each event half a frame early, so float sums of frame
    /// times never move it to a neighbouring frame).
    std::vector<ScriptedInput> ToScript(double startTime, float frameTime) const;
};

}  // namespace engine
