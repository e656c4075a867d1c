// The generated sounds: the engine's firing period follows the revs, a step in the revs glides
// without a click, the rotor thumps at the blade-pass rate, a generator source plays through
// the audio system (and is only skipped when nothing listens), and the music tracks are long,
// audible and the same bytes every time.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSoundGenerator.h"
#include "engine/audio/RotorSoundGenerator.h"
#include "engine/audio/SongSynth.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Renders, search windows and expected periods are all counted in samples at this rate. The
// headless test also leans on it: one second of skipped play has to come to about 48000 frames.
constexpr int kRate = 48000;

// Works in blocks of at most 512 frames, the last one shorter: 0.3 s is 14400 samples, so 28 full
// blocks and one of 64. The generator keeps its state between calls, so a second Render continues
// the sound where the first ended. The tests use that to throw away a settling stretch first.
std::vector<float> Render(AudioGenerator& g, float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    for (size_t at = 0; at < out.size(); at += 512)
        g.Generate(out.data() + at, static_cast<int>(std::min<size_t>(512, out.size() - at)), kRate);
    return out;
}

/// The lag (samples) in [low, high] at which the signal best matches itself.
int BestPeriod(const std::vector<float>& x, int low, int high) {
    int best = low;
    double bestScore = -1e30;
    // Leaves off the last `high` samples so that x[i + lag] stays inside the signal at the largest
    // lag, and so that all lags are scored over equally many samples. The signal must be longer
    // than `high`, or this unsigned subtraction wraps.
    const size_t n = x.size() - static_cast<size_t>(high);
    for (int lag = low; lag <= high; ++lag) {
        double s = 0.0, e = 0.0;
        for (size_t i = 0; i < n; ++i) {
            s += x[i] * x[i + lag];
            e += x[i + lag] * x[i + lag];
        }
        // Dividing by the root of the shifted stretch's energy stops a lag from winning just
        // because it lands on a louder part. The unshifted energy is the same for all lags and can
        // be left out. The small constant avoids a division by zero on silence.
        const double score = s / std::sqrt(e + 1e-12);
        // The strict comparison keeps the shortest lag when two score the same.
        if (score > bestScore) bestScore = score, best = lag;
    }
    return best;
}

// The largest step between neighbouring samples in [from, to). The step into `from` counts as
// well, so a range that begins at a join measures the join itself. Index 0 has no neighbour before
// it, hence the start at 1 or later.
float MaxJump(const std::vector<float>& x, size_t from, size_t to) {
    float m = 0.0f;
    for (size_t i = std::max<size_t>(from, 1); i < to; ++i) m = std::max(m, std::fabs(x[i] - x[i - 1]));
    return m;
}

}  // namespace

TEST(EngineSound, ItsFiringPeriodFollowsTheRevsAcrossTheRange) {
    for (float rpm : {800.0f, 1500.0f, 3000.0f, 4500.0f, 6000.0f, 7500.0f}) {
        EngineSoundGenerator engine;
        engine.SetRpm(rpm);
        engine.SetThrottle(0.5f);
        Render(engine, 0.3f);  // the glide from 0 rpm and the resonators settle
        const std::vector<float> x = Render(engine, 0.4f);
        // At 3000 rpm this is 100 firings a second, so 480 samples.
        const double period = kRate * 30.0 / rpm;  // four cylinders fire twice a turn: rpm / 30 Hz
        // A periodic signal also matches itself at twice its period, so the window shuts out both
        // the half and the double: for 480 samples it runs from about 288 to 768, clear of 240 and
        // 960.
        const int found = BestPeriod(x, static_cast<int>(period * 0.6), static_cast<int>(period * 1.6));
        EXPECT_NEAR(found, period, period * 0.02 + 1.0) << rpm << " rpm";
    }
}

TEST(EngineSound, AStepInRevsAndThrottleGlidesWithoutAClick) {
    EngineSoundGenerator engine;
    engine.SetRpm(1000.0f);
    engine.SetThrottle(0.0f);
    Render(engine, 0.3f);
    // Steady low revs, kept as the yardstick for the step that follows; the render before it was
    // dropped because the revs were still rising.
    std::vector<float> x = Render(engine, 0.3f);
    engine.SetRpm(6500.0f);  // one frame later: a blip of the gas
    engine.SetThrottle(1.0f);
    const size_t stepAt = x.size();
    const std::vector<float> glide = Render(engine, 0.01f);
    // The two bounds together show that the revs have started to move and have not yet arrived.
    EXPECT_GT(engine.rpm(), 1500.0f);
    EXPECT_LT(engine.rpm(), 6000.0f) << "10 ms after the step the revs are still gliding";
    const std::vector<float> rest = Render(engine, 0.6f);
    x.insert(x.end(), glide.begin(), glide.end());
    x.insert(x.end(), rest.begin(), rest.end());
    // A rough waveform has steep steps of its own, so a click can only be judged against the
    // steady sound before the change and after it. The later yardstick is the last 0.2 s, when the
    // glide is over.
    const float steadyLow = MaxJump(x, 0, stepAt);
    const float steadyHigh = MaxJump(x, x.size() - kRate / 5, x.size());
    const float atStep = MaxJump(x, stepAt, stepAt + kRate / 20);  // the first 50 ms after the step
    // With a silent generator all the jumps would be zero and the click check would pass without
    // testing anything.
    ASSERT_GT(steadyLow, 0.0f);
    EXPECT_LE(atStep, 1.2f * std::max(steadyLow, steadyHigh)) << "the step is heard as a click";
    EXPECT_NEAR(engine.rpm(), 6500.0f, 1.0f) << "the revs have arrived";
    // ASSERT ends the test at the first sample out of range, where EXPECT could report tens of
    // thousands.
    for (float v : x) ASSERT_LE(std::fabs(v), 1.0f);
}

TEST(RotorSound, ItThumpsAtTheBladePassRate) {
    for (float rpm : {200.0f, 300.0f, 380.0f}) {
        RotorSoundGenerator rotor;
        rotor.SetRpm(rpm);
        rotor.SetLoad(0.5f);
        Render(rotor, 0.5f);
        const std::vector<float> x = Render(rotor, 0.6f);
        // Four blades at 300 rpm pass 20 times a second, which makes the period 2400 samples; the
        // search then covers about 1440 to 3840.
        const double period = kRate / RotorSoundGenerator::BladePassHz(4, rpm);  // 4 blades
        const int found = BestPeriod(x, static_cast<int>(period * 0.6), static_cast<int>(period * 1.6));
        EXPECT_NEAR(found, period, period * 0.02 + 1.0) << rpm << " rpm";
    }
    // No revs are set here. The limit is on the jump between samples, so a faint noise passes and
    // a thump does not.
    RotorSoundGenerator stopped;
    const std::vector<float> still = Render(stopped, 0.2f);
    EXPECT_LT(MaxJump(still, 0, still.size()), 0.05f) << "a rotor at rest only rustles";
}

namespace {

/// Counts what the mixer asks of it; plays a constant.
struct CountingGenerator : AudioGenerator {
    int generated = 0;
    // A double, because Skip is given its frame count as one and may be passed fractions.
    double skipped = 0.0;
    // Writes one value per frame. The constant makes the mixed level easy to predict: 0.25 at
    // volume 0.5 is 0.125, exact in binary.
    void Generate(float* out, int frames, int) override {
        generated += frames;
        std::fill(out, out + frames, 0.25f);
    }
    void Skip(double frames, int) override { skipped += frames; }
};

}  // namespace

TEST(GeneratorVoice, ASourceWithAGeneratorPlaysItAndHeadlessRunsOnlySkipIt) {
    test::TestWorld t;
    t.world.CreateObject("Camera")->AddComponent<AudioListener>();
    auto* source = t.world.CreateObject("Engine")->AddComponent<AudioSource>();
    auto generator = std::make_shared<CountingGenerator>();
    // The test keeps its own shared pointer so that it can read the counters while the source
    // plays.
    source->generator = generator;
    source->volume = 0.5f;
    source->Play();
    ASSERT_TRUE(source->isPlaying()) << "a generator needs no clip";

    t.Step(1.0f);  // headless: nothing is mixed
    EXPECT_EQ(generator->generated, 0);
    EXPECT_NEAR(generator->skipped, kRate, kRate * 0.05);
    EXPECT_TRUE(source->isPlaying()) << "a generator plays until stopped";

    const std::vector<float> mix = AudioSystem::Current()->MixForTests(1000);
    EXPECT_EQ(generator->generated, 1000);
    // The mix is interleaved stereo, so this index is the first channel of the last of the 1000
    // frames.
    EXPECT_FLOAT_EQ(mix[2 * 999], 0.125f) << "volume applies to a generator as to a clip";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST(Music, EachTrackLastsOverAMinuteIsAudibleAndIsTheSameBytesEveryTime) {
    ASSERT_GE(SongSynth::Names().size(), 3u);
    // Going through Names() means a track added to the list is checked without a change here.
    for (const std::string& name : SongSynth::Names()) {
        auto clip = AudioClip::Load(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 60.0f) << name;
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_FALSE(clip->samplesReady()) << name << " is streamed, never held whole";
        ASSERT_TRUE(clip->stream());

        // A stretch from the middle, read twice from fresh clips and once inside a longer read.
        const int at = clip->samples() / 2, frames = 44100;
        std::vector<float> a(2 * frames), b(2 * frames), wide(2 * (frames + 1000));
        clip->stream()->Read(at, frames, a.data());
        AudioClip::Load(name)->stream()->Read(at, frames, b.data());
        clip->stream()->Read(at - 1000, frames + 1000, wide.data());
        EXPECT_EQ(a, b) << name;
        // The wide read starts 1000 frames earlier, and at two channels that is 2000 floats, where
        // the shared stretch begins. Equality here means the stream's output does not depend on
        // where a read started.
        EXPECT_TRUE(std::equal(a.begin(), a.end(), wide.begin() + 2000)) << name << ": a sample depends only on its frame";

        double energy = 0.0;
        float peak = 0.0f;
        for (float v : a) energy += v * v, peak = std::max(peak, std::fabs(v));
        // Root mean square over both channels: loud enough to hear, while the next check keeps the
        // peak within full scale.
        EXPECT_GT(std::sqrt(energy / a.size()), 0.03) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    // The tracks are different music, not one score at other speeds.
    std::vector<float> day(2 * 4410), night(2 * 4410);
    // Both tracks are read at the same frame, so equal buffers would mean equal music at that
    // point.
    AudioClip::Load("MusicDay")->stream()->Read(441000, 4410, day.data());
    AudioClip::Load("MusicNight")->stream()->Read(441000, 4410, night.data());
    EXPECT_NE(day, night);
}

TEST(Music, AStreamedTrackPlaysThroughTheMixerAsItsStreamReads) {
    test::TestWorld t;
    t.world.CreateObject("Camera")->AddComponent<AudioListener>();
    auto clip = AudioClip::Load("MusicArena");
    auto* source = t.world.CreateObject("Music")->AddComponent<AudioSource>();
    // The source gets a bare pointer, so `clip` has to stay in scope until the mixing is done.
    source->clip = clip.get();
    source->Play();
    source->SetTime(30.0f);
    const std::vector<float> mix = AudioSystem::Current()->MixForTests(4800);
    double energy = 0.0;
    for (float v : mix) energy += v * v;
    // A mean square of 1e-4 is a level of 0.01, enough to tell music from silence.
    EXPECT_GT(energy / mix.size(), 1e-4);
    EXPECT_FALSE(clip->samplesReady()) << "mixing reads blocks, it does not draw the whole track";
    // No world step runs in this test: mixing alone moves the play position, and 4800 frames at
    // 48000 a second add 0.1 s to the 30 s.
    EXPECT_NEAR(source->time(), 30.1f, 0.01f);
}
