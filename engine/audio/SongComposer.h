#pragma once
// SongComposer: writes a track from a plan — a form of four-bar phrases (intro, verse, chorus,
// breakdown, outro), two chord progressions in a key, and the styles of bass, drums and
// arpeggio. Chords are held by a pad; the bass follows the chord roots; a lead melody is made
// from a two-bar motif drawn from the plan's seed (chord tones on the beats, scale steps
// between, an echo a dotted eighth later) and re-harmonised over every bar. The same plan
// always gives the same score.

#include "engine/audio/SongScore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct SongPlan {
    std::string name;
    float bpm = 120.0f;
    int tonic = 60;     ///< MIDI note of the key
    bool minor = false;
    std::vector<int> verse;   ///< scale degrees (0 = tonic), one chord per bar, repeated
    std::vector<int> chorus;
    /// One letter per four-bar phrase: I intro, A verse, B chorus, D breakdown, O outro.
    std::string form;
    enum class Bass { Held, Eighths, Offbeat, Syncopated } bass = Bass::Eighths;
    enum class Drums { Light, FourOnTheFloor, HalfTime, Driving } drums = Drums::FourOnTheFloor;
    bool arpSixteenths = true;  ///< else eighths
    float swing = 0.0f;         ///< share of a sixteenth the off sixteenths come late
    uint64_t seed = 1;
};

class SongComposer {
public:
    static constexpr int kRate = 44100;
    /// Bars of a plan (4 per letter of the form).
    static int Bars(const SongPlan& plan) { return 4 * static_cast<int>(plan.form.size()); }
    /// Seconds the track lasts: its bars plus the last chord's ring.
    static float Seconds(const SongPlan& plan);
    static SongScore Compose(const SongPlan& plan);
};

}  // namespace engine
