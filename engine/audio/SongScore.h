#pragma once
// SongScore: a composed track as timed notes — which instrument, when (frames at the score's
// rate), how long it is held, its frequency, loudness and pan — sorted by start. The
// composer (SongComposer) writes it, SongStream plays it.

#include <cstdint>
#include <vector>

namespace engine {

enum class SongInstrument : uint8_t { Pad, Bass, Pluck, Lead, Kick, Snare, Hat, OpenHat };

struct SongNote {
    int start = 0;    ///< frame of the onset
    int length = 0;   ///< frames held (the release rings on after it)
    SongInstrument instrument = SongInstrument::Pad;
    float hz = 0.0f;
    float velocity = 1.0f;  ///< 0..1
    float pan = 0.0f;       ///< -1 left .. 1 right
};

struct SongScore {
    int rate = 44100;
    int frames = 0;               ///< length of the track
    std::vector<SongNote> notes;  ///< sorted by start
    int longestReach = 0;         ///< most frames any note sounds (held + release)
};

}  // namespace engine
