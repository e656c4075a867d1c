// [SECTION] wavetables and noise
// [SECTION] instruments
// [SECTION] reading

#include "engine/audio/SongStream.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableSize = 4096;

// [SECTION] wavetables and noise

/// One cycle of a band-limited wave: harmonics 1..count, each at amplitude weight(h).
using Table = std::array<float, kTableSize + 1>;  // the extra sample repeats the first

template <typename Weight>
Table MakeTable(int count, Weight weight) {
    Table t{};
    for (int i = 0; i < kTableSize; ++i) {
        double v = 0.0;
        // Whole harmonics complete their cycles within the table, so its end meets its start
        // without a step.
        for (int h = 1; h <= count; ++h) v += weight(h) * std::sin(kTwoPi * h * i / kTableSize);
        t[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    float peak = 0.0f;
    for (int i = 0; i < kTableSize; ++i) peak = std::max(peak, std::fabs(t[static_cast<size_t>(i)]));
    // Scales the largest sample to 1, so the mix gains in Voice mean the same for every wave. The
    // weights must not all be zero.
    for (float& v : t) v /= peak;
    // Lets Osc read entry i + 1 at i = 4095 without wrapping the index.
    t[kTableSize] = t[0];
    return t;
}

struct Tables {
    Table brightSaw = MakeTable(24, [](int h) { return 1.0 / h; });
    Table softSaw = MakeTable(5, [](int h) { return 1.0 / (h * h * 0.6 + 0.4); });
    Table square = MakeTable(13, [](int h) { return h % 2 ? 1.0 / h : 0.0; });
    Table sine = MakeTable(1, [](int) { return 1.0; });
};

const Tables& Waves() {
    // Built once, on the first call, which therefore bears the cost of 43 harmonics over 4096
    // samples; C++ makes this initialisation thread-safe.
    static const Tables tables;
    return tables;
}

/// The table's value at `cycles` (only the fraction counts).
inline float Osc(const Table& t, double cycles) {
    const double f = cycles - std::floor(cycles);
    const double x = f * kTableSize;
    const int i = static_cast<int>(x);
    const float frac = static_cast<float>(x - i);
    return t[static_cast<size_t>(i)] + (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * frac;
}

/// White noise in [-1, 1) from a frame number and a seed: the same pair, the same value.
inline float Hash(uint32_t frame, uint32_t seed) {
    uint32_t h = frame * 0x9E3779B1u ^ seed;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly; scaling by 2 / 2^24 gives [0, 2) before the shift down.
    return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// [SECTION] instruments

/// Attack, decay to sustain while held, then release after `held` seconds.
inline float Envelope(float t, float held, float attack, float decay, float sustain, float release) {
    auto level = [&](float u) {
        const float a = u < attack ? u / attack : 1.0f;
        return a * (sustain + (1.0f - sustain) * std::exp(-u / decay));
    };
    if (t < held) return level(t);
    // Release starts from the level reached at `held`, so a note let go during its attack does not
    // jump. The time constant is 0.3 of the release, which leaves about 4 % when AddNote stops the
    // note.
    return level(held) * std::exp(-(t - held) / (release * 0.3f));
}

/// One sample of a note, `t` seconds after its onset; `frame` is the note's own frame count.
float Voice(const SongNote& n, float t, float held, uint32_t frame, uint32_t seed) {
    // Everything is computed from t and the frame number with no state kept, so a note can be
    // entered at any frame and sounds the same however the reads are split.
    const Tables& w = Waves();
    const double hz = n.hz;
    switch (n.instrument) {
        case SongInstrument::Pad: {
            const float env = Envelope(t, held, 0.35f, 1.0f, 1.0f, SongStream::Release(n.instrument));
            const float shimmer = 0.5f + 0.5f * static_cast<float>(std::sin(kTwoPi * 0.3 * t));
            // The two detuned saws beat at 0.007 of the pitch, about 3 Hz at 440 Hz. The added
            // offsets start the three waves at different points of their cycles.
            const float a = Osc(w.softSaw, hz * 0.997 * t), b = Osc(w.softSaw, hz * 1.004 * t + 0.31);
            const float c = Osc(w.brightSaw, hz * t + 0.57);
            return 0.085f * env * (a + b + (0.25f + 0.2f * shimmer) * c);
        }
        case SongInstrument::Bass: {
            const float env = Envelope(t, held, 0.004f, 0.22f, 0.55f, SongStream::Release(n.instrument));
            // Fades from the 24-harmonic saw to the 5-harmonic one with a 70 ms time constant, so
            // the attack is brighter than the body.
            const float bright = std::exp(-t / 0.07f);
            const float saw = bright * Osc(w.brightSaw, hz * t) + (1.0f - bright) * Osc(w.softSaw, hz * t);
            return 0.3f * env * (0.7f * saw + 0.5f * Osc(w.sine, hz * t));
        }
        case SongInstrument::Pluck: {
            const float env = Envelope(t, held, 0.002f, 0.18f, 0.0f, SongStream::Release(n.instrument));
            const float bright = std::exp(-t / 0.04f);
            return 0.13f * env * (bright * Osc(w.brightSaw, hz * t) + (1.0f - bright) * Osc(w.sine, hz * t));
        }
        case SongInstrument::Lead: {
            const float env = Envelope(t, held, 0.012f, 0.3f, 0.7f, SongStream::Release(n.instrument));
            // Vibrato grows in after the first 0.15 s: 5.5 Hz, about a tenth of a semitone.
            const float depth = std::min(1.0f, std::max(0.0f, (t - 0.15f) / 0.3f)) * 0.006f;
            // Osc takes a phase, not a frequency, so the vibrato is added as the integral of its
            // sine. Multiplying hz by the wobble and then by t would make the swing widen as the
            // note goes on.
            const double cycles = hz * t + depth * hz / (kTwoPi * 5.5) * (1.0 - std::cos(kTwoPi * 5.5 * t));
            return 0.12f * env * (0.75f * Osc(w.square, cycles) + 0.35f * Osc(w.softSaw, cycles * 1.002));
        }
        case SongInstrument::Kick: {
            // The integral of a falling pitch, 48 + 90 * exp(-t / 0.035) Hz: it starts at 138 Hz
            // and settles at 48.
            const double phase = 48.0 * t + 90.0 * 0.035 * (1.0 - std::exp(-t / 0.035));
            const float click = t < 0.003f ? Hash(frame, seed) * (1.0f - t / 0.003f) * 0.3f : 0.0f;
            return 0.55f * n.velocity * (std::exp(-t / 0.17f) * static_cast<float>(std::sin(kTwoPi * phase)) + click);
        }
        case SongInstrument::Snare: {
            const float tone = static_cast<float>(std::sin(kTwoPi * 185.0 * t)) * std::exp(-t / 0.045f);
            const float noise = (Hash(frame, seed) + 0.5f * Hash(frame + 1, seed)) * std::exp(-t / 0.11f);
            return 0.3f * n.velocity * (0.5f * tone + 0.7f * noise);
        }
        case SongInstrument::Hat:
        case SongInstrument::OpenHat: {
            const float tau = n.instrument == SongInstrument::Hat ? 0.028f : 0.16f;
            const float edge = Hash(frame, seed) - Hash(frame + 1, seed);  // a first difference: noise above ~5 kHz
            return 0.11f * n.velocity * edge * std::exp(-t / tau);
        }
    }
    return 0.0f;
}

}  // namespace

// Seconds a note may sound after it is held. It shapes the envelope of the pitched voices and sets
// where AddNote cuts every note.
float SongStream::Release(SongInstrument instrument) {
    switch (instrument) {
        case SongInstrument::Pad: return 1.2f;
        case SongInstrument::Bass: return 0.1f;
        case SongInstrument::Pluck: return 0.2f;
        case SongInstrument::Lead: return 0.3f;
        case SongInstrument::Kick: return 0.8f;
        case SongInstrument::Snare: return 0.6f;
        case SongInstrument::Hat: return 0.15f;
        case SongInstrument::OpenHat: return 0.8f;
    }
    return 0.0f;
}

SongStream::SongStream(SongScore score) : score_(std::move(score)) {
    score_.longestReach = 0;
    for (const SongNote& n : score_.notes) {
        // Must match the reach in AddNote: if it were smaller, Read would begin its search too
        // late and drop notes still ringing.
        const int reach = n.length + static_cast<int>(Release(n.instrument) * static_cast<float>(score_.rate));
        score_.longestReach = std::max(score_.longestReach, reach);
    }
}

// [SECTION] reading

void SongStream::AddNote(const SongNote& n, int firstFrame, int frames, float* out) const {
    const int reach = n.length + static_cast<int>(Release(n.instrument) * static_cast<float>(score_.rate));
    // Overlap of block, note and track, with the end exclusive: a note at 1000 with reach 500 in a
    // block of 512 from 1200 gives 1200..1500.
    const int from = std::max(firstFrame, n.start), to = std::min({firstFrame + frames, n.start + reach, score_.frames});
    if (from >= to) return;
    const float held = static_cast<float>(n.length) / static_cast<float>(score_.rate);
    // Relies on the enum order, with the drums from Kick onward. A pitched instrument added after
    // Kick would lose its velocity here.
    const float velocity = n.instrument >= SongInstrument::Kick ? 1.0f : n.velocity;  // drums scale themselves
    // Pan only lowers the far side: 0.3 gives left 0.7 and right 1, and the centre leaves both at
    // full level.
    const float left = velocity * (1.0f - std::max(0.0f, n.pan)), right = velocity * (1.0f + std::min(0.0f, n.pan));
    // Depends only on the note, so a drum hit split over two reads keeps one noise sequence, while
    // hits at other starts get other seeds.
    const uint32_t seed = static_cast<uint32_t>(n.start) * 0x85EBCA6Bu + static_cast<uint32_t>(n.instrument);
    for (int f = from; f < to; ++f) {
        const int local = f - n.start;
        const float t = static_cast<float>(local) / static_cast<float>(score_.rate);
        const float v = Voice(n, t, held, static_cast<uint32_t>(local), seed);
        // Adds into interleaved stereo, so Read has to clear the buffer before the first note.
        out[2 * (f - firstFrame)] += v * left;
        out[2 * (f - firstFrame) + 1] += v * right;
    }
}

void SongStream::Read(int firstFrame, int frames, float* out) const {
    if (frames <= 0) return;
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    // Notes that can still sound in the range started at most longestReach frames before it.
    const int earliest = firstFrame - score_.longestReach;
    auto it = std::lower_bound(score_.notes.begin(), score_.notes.end(), earliest,
                               [](const SongNote& n, int frame) { return n.start < frame; });
    // Sorted starts allow stopping at the first note beyond the block.
    for (; it != score_.notes.end() && it->start < firstFrame + frames; ++it) AddNote(*it, firstFrame, frames, out);
    // Soft limiting after all notes are summed keeps the output within 0.85 however many overlap.
    // It works on each sample alone, so block borders do not show.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::tanh(out[i] * 1.1f) * 0.85f;
}

}  // namespace engine
