// [SECTION] drawing helpers (Synth, filters, bursts, pings)
// [SECTION] recipes (one function per clip name)
// [SECTION] recipe table and Make

#include "engine/audio/ClipSynth.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

// [SECTION] drawing helpers

/// A clip being drawn. Writes past the end wrap to the start when `wrap` is set, so a note
/// that rings over the loop point is heard at the start of the next pass (a seamless loop).
struct Synth {
    int rate = ClipSynth::kFrequency;
    int channels = 1;
    int frames = 0;
    bool wrap = false;
    float tone = 1.0f;  ///< frequency scale of the variant
    int variant = 1;    ///< the number after the name (1 for the plain one)
    // Every random draw of a clip comes from this one stream, so adding, removing or reordering
    // draws in a recipe changes all the noise after that point.
    RandomStream rng;
    std::vector<float> s;

    float T(int i) const { return static_cast<float>(i) / static_cast<float>(rate); }
    int Frame(float seconds) const { return static_cast<int>(std::lround(seconds * static_cast<float>(rate))); }
    float Noise() { return rng.Range(-1.0f, 1.0f); }

    // Frames before the start are dropped. Past the end, a one-shot loses the sample while a loop
    // folds it back: with 44100 frames, frame 44200 lands on 100.
    void Add(int frame, int channel, float v) {
        if (frame < 0) return;
        if (frame >= frames) {
            if (!wrap) return;
            frame %= frames;
        }
        s[static_cast<size_t>(frame) * channels + channel] += v;
    }
    /// Adds to every channel; pan -1 (left) .. 1 (right) lowers the far side of a stereo clip.
    void AddPanned(int frame, float v, float pan = 0.0f) {
        // At pan 0.5 the left channel gets half the value and the right all of it; the near side
        // is never boosted.
        if (channels == 1) return Add(frame, 0, v);
        Add(frame, 0, v * (1.0f - std::max(0.0f, pan)));
        Add(frame, 1, v * (1.0f + std::min(0.0f, pan)));
    }
};

/// One-pole low-pass over a buffer, cutoff in Hz.
void LowPass(std::vector<float>& x, float cutoff, int rate) {
    // The share of the remaining gap closed per sample: a 600 Hz cutoff at 44100 Hz gives about
    // 0.082. The buffer is filtered as a single channel, so interleaved stereo would bleed between
    // sides.
    float a = 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(rate));
    float y = 0.0f;
    for (float& v : x) {
        y += a * (v - y);
        v = y;
    }
}

/// Filtered noise whose end runs into its start: drawn longer, the extra tail cross-faded
/// over the head.
std::vector<float> LoopedNoise(Synth& k, float lowCut, float highCut) {
    const int fade = k.Frame(0.05f);
    std::vector<float> n(static_cast<size_t>(k.frames + fade));
    for (float& v : n) v = k.Noise();
    // Copied before the next line filters n in place, so both bands start from the same noise and
    // can be subtracted.
    std::vector<float> low = n;
    LowPass(n, highCut, k.rate);
    if (lowCut > 0.0f) {
        LowPass(low, lowCut, k.rate);
        // The low part passes through the upper cutoff as well, giving it the same lag as n; the
        // subtraction then leaves just the band between the two cuts.
        LowPass(low, highCut, k.rate);
        for (size_t i = 0; i < n.size(); ++i) n[i] -= low[i];
    }
    for (int i = 0; i < fade; ++i) {
        // At i = 0 the weight is 0, so the first sample is n[k.frames], the natural successor of
        // the last one kept. That makes the loop point continuous; by the end of the fade the
        // original head has taken over.
        float w = static_cast<float>(i) / static_cast<float>(fade);
        n[i] = n[i] * w + n[k.frames + i] * (1.0f - w);
    }
    n.resize(static_cast<size_t>(k.frames));
    return n;
}

/// A noise burst starting at `start` seconds, decaying with time constant tau.
void NoiseBurst(Synth& k, float start, float tau, float amp, float cutoff, float pan = 0.0f) {
    // After six time constants the envelope is down to about 0.25%, so cutting the burst there is
    // not heard as a step.
    int n = k.Frame(tau * 6.0f);
    std::vector<float> b(static_cast<size_t>(n));
    for (float& v : b) v = k.Noise();
    LowPass(b, cutoff, k.rate);
    int s0 = k.Frame(start);
    for (int i = 0; i < n; ++i) k.AddPanned(s0 + i, amp * b[i] * std::exp(-k.T(i) / tau), pan);
}

/// A decaying sine (with a touch of its second harmonic) starting at `start`.
void Ping(Synth& k, float start, float freq, float tau, float amp, float pan = 0.0f, float attack = 0.002f) {
    int n = k.Frame(tau * 7.0f);
    int s0 = k.Frame(start);
    for (int i = 0; i < n; ++i) {
        float t = k.T(i);
        // The short linear attack keeps the note from starting with a click; the decay runs from
        // the same moment.
        float env = std::exp(-t / tau) * std::min(1.0f, t / attack);
        float ph = kTwoPi * freq * t;
        k.AddPanned(s0 + i, amp * env * (std::sin(ph) + 0.2f * std::sin(2.0f * ph)), pan);
    }
}

/// Fades the first and last moments so a one-shot starts and ends at silence.
void Edges(Synth& k, float attack, float release) {
    // At least one frame each, since very short times could round to 0 and divide by zero below.
    int a = std::max(1, k.Frame(attack)), r = std::max(1, k.Frame(release));
    for (int i = 0; i < k.frames; ++i) {
        float g = std::min({1.0f, static_cast<float>(i) / a, static_cast<float>(k.frames - 1 - i) / r});
        for (int c = 0; c < k.channels; ++c) k.s[static_cast<size_t>(i) * k.channels + c] *= g;
    }
}

// Scales the loudest sample to peak, so recipes can sum layers at any level and only their
// proportions matter. It comes last, after filters and fades have changed the peak; an all-silent
// buffer is left alone.
void Normalize(Synth& k, float peak) {
    float m = 0.0f;
    for (float v : k.s) m = std::max(m, std::fabs(v));
    if (m > 0.0f)
        for (float& v : k.s) v *= peak / m;
}

// [SECTION] recipes

void EngineLoop(Synth& k) {
    const float f0 = std::max(1.0f, std::round(40.0f * k.tone));  // whole hertz: periodic in 1 s
    std::vector<float> rumble = LoopedNoise(k, 0.0f, 600.0f);
    for (int i = 0; i < k.frames; ++i) {
        float t = k.T(i), v = 0.0f;
        // The 0.7 * h offset staggers the harmonics so they do not all cross zero together; their
        // level falls with h, the eighth being about 0.19 of the first.
        for (int h = 1; h <= 8; ++h) v += std::sin(kTwoPi * h * f0 * t + 0.7f * h) / std::pow(static_cast<float>(h), 0.8f);
        v *= 0.8f + 0.2f * std::sin(kTwoPi * 2.0f * f0 * t);  // firing pulses, two per turn
        k.Add(i, 0, v + 0.8f * rumble[i]);
    }
    Normalize(k, 0.8f);
}

void Skid(Synth& k) {
    const float f = std::round(880.0f * k.tone);
    std::vector<float> hiss = LoopedNoise(k, 800.0f, 3000.0f);
    for (int i = 0; i < k.frames; ++i) {
        float t = k.T(i);
        // The wobble shifts the phase by up to 4 radians, which swings the pitch by 4 * 3 = 12 Hz
        // either side of f.
        float ph = kTwoPi * f * t + 4.0f * std::sin(kTwoPi * 3.0f * t);  // 3 Hz wobble, periodic in 1 s
        k.Add(i, 0, 0.5f * std::sin(ph) + 0.2f * std::sin(2.0f * ph) + 2.0f * hiss[i]);
    }
    Normalize(k, 0.7f);
}

void Horn(Synth& k) {
    for (int i = 0; i < k.frames; ++i) {
        float t = k.T(i);
        // Driving the sines into tanh flattens their tops, which adds the odd harmonics that make
        // the tone brassy.
        k.Add(i, 0, std::tanh(2.5f * std::sin(kTwoPi * 415.0f * k.tone * t)) +
                        std::tanh(2.5f * std::sin(kTwoPi * 523.0f * k.tone * t)));
    }
    // Filtering precedes Edges because the filter's lag would otherwise smear sound into the faded
    // ends.
    LowPass(k.s, 4000.0f, k.rate);
    Edges(k, 0.02f, 0.08f);
    Normalize(k, 0.7f);
}

void GearShift(Synth& k) {
    Ping(k, 0.0f, 110.0f * k.tone, 0.03f, 1.0f);
    NoiseBurst(k, 0.0f, 0.02f, 0.8f, 2500.0f);
    Ping(k, 0.12f, 180.0f * k.tone, 0.02f, 0.5f);
    NoiseBurst(k, 0.12f, 0.015f, 0.6f, 3000.0f);
    Edges(k, 0.001f, 0.02f);
    Normalize(k, 0.7f);
}

void Crash(Synth& k) {
    // Variants weigh more: Crash a knock, Crash2 a hit, Crash3 a smash with debris raining down.
    const float weight = static_cast<float>(std::clamp(k.variant, 1, 3));
    Ping(k, 0.0f, 55.0f * k.tone, 0.06f + 0.05f * weight, 1.0f);
    // At weight 3 tau is 0.27 s, so the burst would last 1.62 s; Add drops what lies beyond the
    // 1.2 s clip and Edges smooths the cut.
    NoiseBurst(k, 0.0f, 0.06f + 0.07f * weight, 0.9f, 2500.0f + 1000.0f * weight);
    // The partials are not whole multiples of one another, which makes the ring sound like struck
    // metal rather than a musical note.
    for (float partial : {1130.0f, 1710.0f, 2390.0f, 3150.0f})
        Ping(k, 0.0f, partial * k.tone, k.rng.Range(0.3f, 0.6f) * weight / 6.0f, k.rng.Range(0.15f, 0.35f));
    // Debris grows in number and spread with weight: 3 bursts within 0.55 s at weight 1, 9 within
    // 1.05 s at weight 3.
    for (int d = 0; d < 3 * static_cast<int>(weight); ++d)
        NoiseBurst(k, k.rng.Range(0.1f, 0.3f + 0.25f * weight), 0.01f, k.rng.Range(0.2f, 0.5f), 5000.0f);
    Edges(k, 0.001f, 0.1f);
    Normalize(k, 0.9f);
}

void Coin(Synth& k) {
    Ping(k, 0.0f, 988.0f * k.tone, 0.05f, 0.8f);
    // The second note enters while the first still rings at about a fifth of its level, so the two
    // overlap.
    Ping(k, 0.08f, 1319.0f * k.tone, 0.12f, 1.0f);
    Edges(k, 0.002f, 0.03f);
    Normalize(k, 0.6f);
}

void Battery(Synth& k) {
    float ph = 0.0f;
    for (int i = 0; i < k.frames; ++i) {
        float t = k.T(i);
        float f = 300.0f * k.tone * std::pow(4.0f, std::min(t, 0.6f) / 0.6f);  // two octaves up in 0.6 s
        // The phase is summed step by step because the frequency keeps changing; computing it as f
        // * t would distort the sweep. At 0.3 s f is 600 Hz for the plain tone.
        ph += kTwoPi * f / static_cast<float>(k.rate);
        // The arcsine of a sine is a triangle wave between -pi/2 and pi/2; the factor brings it to
        // -1..1.
        float tri = std::asin(std::sin(ph)) * 2.0f / Mathf::PI;
        k.Add(i, 0, tri * (0.8f + 0.2f * std::sin(kTwoPi * 12.0f * t)));
    }
    Edges(k, 0.02f, 0.1f);
    Normalize(k, 0.6f);
}

void LowBattery(Synth& k) {
    const float freqs[] = {880.0f, 740.0f, 587.0f};
    for (int b = 0; b < 3; ++b) {
        int s0 = k.Frame(0.37f * b), n = k.Frame(0.22f);
        for (int i = 0; i < n; ++i) {
            float t = k.T(i);
            // Each beep has its own 5 ms rise and 20 ms fall, so the recipe needs no Edges. The
            // beeps start at 0, 0.37 and 0.74 s, leaving silence between them.
            float env = std::min({1.0f, t / 0.005f, (0.22f - t) / 0.02f});
            k.Add(s0 + i, 0, env * std::tanh(1.5f * std::sin(kTwoPi * freqs[b] * k.tone * t)));
        }
    }
    Normalize(k, 0.6f);
}

void NearMiss(Synth& k) {
    float y = 0.0f;
    const float length = static_cast<float>(k.frames) / static_cast<float>(k.rate);
    for (int i = 0; i < k.frames; ++i) {
        float u = std::sin(Mathf::PI * k.T(i) / length);
        float cutoff = (300.0f + 3000.0f * u * u) * k.tone;
        // A one-pole low-pass like LowPass, written out because its cutoff moves with every
        // sample: 300 Hz at the ends, 3300 Hz in the middle for the plain tone. The u * u level
        // below also silences both ends.
        y += (1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(k.rate))) * (k.Noise() - y);
        k.Add(i, 0, y * u * u);
    }
    Normalize(k, 0.8f);
}

void ButtonClick(Synth& k) {
    Ping(k, 0.0f, 1800.0f * k.tone, 0.008f, 1.0f, 0.0f, 0.0005f);
    NoiseBurst(k, 0.0f, 0.002f, 0.3f, 8000.0f);
    Edges(k, 0.0005f, 0.005f);
    Normalize(k, 0.6f);
}

void EngineStart(Synth& k) {
    for (int p = 0; p < 4; ++p) {  // starter: four cranks at 8 per second
        NoiseBurst(k, p / 8.0f, 0.04f, 0.4f, 900.0f);
        Ping(k, p / 8.0f, 90.0f * k.tone, 0.04f, 0.3f);
    }
    float ph = 0.0f;
    for (int i = k.Frame(0.45f); i < k.frames; ++i) {
        float t = k.T(i);
        // The revs climb from 25 Hz towards 45 Hz as the engine catches; 0.12 s in, they are at
        // about 37.6 Hz before tone scaling.
        float f0 = (45.0f - 20.0f * std::exp(-(t - 0.45f) / 0.12f)) * k.tone;
        ph += kTwoPi * f0 / static_cast<float>(k.rate);
        float v = 0.0f;
        for (int h = 1; h <= 6; ++h) v += std::sin(h * ph) / h;
        float env = Mathf::SmoothStep(0.0f, 1.0f, (t - 0.45f) / 0.15f) * (1.0f - 0.3f * Mathf::SmoothStep(0.0f, 1.0f, (t - 0.7f) / 0.3f));
        k.Add(i, 0, 0.6f * v * env);
    }
    Edges(k, 0.002f, 0.05f);
    Normalize(k, 0.8f);
}

void Wolf(Synth& k) {
    float ph = 0.0f;
    for (int i = 0; i < k.frames; ++i) {
        float t = k.T(i), f;
        // The three pieces meet without a jump: the rise ends at 620 Hz, and the 5 Hz vibrato is
        // at zero at both 0.4 s and 1.8 s. Changing a time or the vibrato rate can break that.
        if (t < 0.4f) f = 350.0f + 270.0f * Mathf::SmoothStep(0.0f, 1.0f, t / 0.4f);
        else if (t < 1.8f) f = 620.0f + 8.0f * std::sin(kTwoPi * 5.0f * t);
        else f = 620.0f - 170.0f * Mathf::SmoothStep(0.0f, 1.0f, (t - 1.8f) / 0.7f);
        ph += kTwoPi * f * k.tone / static_cast<float>(k.rate);
        k.Add(i, 0, std::sin(ph) + 0.25f * std::sin(2.0f * ph) + 0.1f * std::sin(3.0f * ph) + 0.05f * k.Noise());
    }
    Edges(k, 0.3f, 0.5f);
    Normalize(k, 0.6f);
}

void Owl(Synth& k) {
    for (float start : {0.0f, 0.55f}) {
        int s0 = k.Frame(start), n = k.Frame(0.4f);
        float ph = 0.0f;
        for (int i = 0; i < n; ++i) {
            float u = static_cast<float>(i) / n;
            ph += kTwoPi * (370.0f - 30.0f * u) * k.tone / static_cast<float>(k.rate);
            // The sine envelope starts each hoot at zero and brings it back to nearly zero, so
            // restarting ph for the second hoot makes no click.
            k.Add(s0 + i, 0, std::pow(std::sin(Mathf::PI * u), 1.5f) * (std::sin(ph) + 0.1f * std::sin(2.0f * ph)));
        }
    }
    Normalize(k, 0.5f);
}

void Rotor(Synth& k) {
    std::vector<float> bed = LoopedNoise(k, 0.0f, 400.0f);
    const float whine = std::round(2200.0f * k.tone);
    // A whole-hertz whine completes full cycles in the one-second loop, so it joins itself at the
    // seam. Edges is left out on purpose in the looped recipes: a fade would be heard as a gap on
    // each pass.
    for (int i = 0; i < k.frames; ++i) k.Add(i, 0, 0.6f * bed[i] + 0.04f * std::sin(kTwoPi * whine * k.T(i)));
    for (int b = 0; b < 18; ++b) {  // blade passes, 18 per second; tails wrap round the loop
        NoiseBurst(k, b / 18.0f, 0.012f, 0.8f, 1500.0f);
        Ping(k, b / 18.0f, 70.0f * k.tone, 0.02f, 0.5f);
    }
    Normalize(k, 0.8f);
}

// [SECTION] recipe table and Make

struct Recipe {
    const char* name;
    float seconds;
    int channels;
    // Set for loops: notes running past the end continue at the start, so the rest of such a
    // recipe must be periodic in its length.
    bool wrap;
    void (*draw)(Synth&);
};

const Recipe kRecipes[] = {
    {"EngineLoop", 1.0f, 1, true, EngineLoop}, {"Skid", 1.0f, 1, true, Skid},
    {"Horn", 1.5f, 1, false, Horn},            {"GearShift", 0.3f, 1, false, GearShift},
    {"Crash", 1.2f, 1, false, Crash},          {"Coin", 0.4f, 1, false, Coin},
    {"Battery", 0.7f, 1, false, Battery},      {"LowBattery", 1.2f, 1, false, LowBattery},
    {"NearMiss", 0.7f, 1, false, NearMiss},
    {"ButtonClick", 0.06f, 1, false, ButtonClick}, {"EngineStart", 1.0f, 1, false, EngineStart},
    {"Wolf", 2.5f, 1, false, Wolf},            {"Owl", 1.6f, 1, false, Owl},
    {"Rotor", 1.0f, 1, true, Rotor},
};

// Own arithmetic rather than std::hash, whose results may differ between standard libraries and
// would change the noise.
uint64_t HashName(const std::string& s) {
    uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
    return h;
}

}  // namespace

// Splits trailing digits off the name: "GearShift3" becomes base "GearShift" and variant 3, with
// tone 0.96 * 0.96 = 0.9216. A name made of digits alone has an empty base and matches no recipe.
std::shared_ptr<AudioClip> ClipSynth::Make(const std::string& name) {
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    std::string base = name.substr(0, digits);
    int variant = 1;
    if (digits < name.size()) {
        // Two digits at most, so stoi cannot overflow and variants stay within 1..99; 0 is refused
        // below.
        if (name.size() - digits > 2) return nullptr;
        variant = std::stoi(name.substr(digits));
        if (variant < 1) return nullptr;
    }
    for (const Recipe& r : kRecipes) {
        if (base != r.name) continue;
        // Drawn on the first read of the samples: a run that never mixes never draws them.
        const int frames = static_cast<int>(std::lround(r.seconds * static_cast<float>(kFrequency)));
        // Runs after Make has returned, so values are captured by copy; the recipe pointer stays
        // valid because the table is static. The seed hashes the full name, digits included, which
        // gives each variant its own noise.
        auto draw = [recipe = &r, frames, variant, seed = HashName(name)] {
            Synth k;
            k.channels = recipe->channels;
            k.frames = frames;
            k.wrap = recipe->wrap;
            k.tone = std::pow(0.96f, static_cast<float>(variant - 1));
            k.variant = variant;
            k.rng.Seed(seed);
            // Must be sized and zeroed before drawing, because Add indexes straight into it and
            // accumulates.
            k.s.assign(static_cast<size_t>(k.frames) * k.channels, 0.0f);
            recipe->draw(k);
            // A member is not moved implicitly on return, so std::move avoids copying the samples.
            return std::move(k.s);
        };
        return AudioClip::CreateLazy(name, frames, r.channels, kFrequency, std::move(draw));
    }
    return nullptr;
}

const std::vector<std::string>& ClipSynth::Names() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : kRecipes) out.emplace_back(r.name);
        return out;
    }();
    return names;
}

}  // namespace engine
