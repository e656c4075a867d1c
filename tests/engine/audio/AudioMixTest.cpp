// The mixer through the real audio system: sample values of volume, pitch, loop, one-shots,
// listener volume and pause, source pause/stop, distance attenuation and balance.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr int kRate = AudioSystem::kHeadlessRate;
constexpr int kRamp = AudioMixer::kGainRampFrames;

class AudioMix : public ::testing::Test {
protected:
    AudioMix() {
        ear = t.world.CreateObject("Camera");
        ear->AddComponent<AudioListener>();
        audio = t.world.GetSystem<AudioSystem>();
    }

    /// A clip holding one value (exact under any resampling), at the output rate.
    AudioClip* Constant(float value, float seconds, int channels = 1) {
        size_t n = static_cast<size_t>(std::lround(seconds * kRate)) * channels;
        clips.push_back(AudioClip::Create("Constant", std::vector<float>(n, value), channels, kRate));
        return clips.back().get();
    }
    AudioSource* Source(AudioClip* clip, float volume = 1.0f, Vector3 at = {}) {
        SceneObject* o = t.world.CreateObject("Source");
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = clip;
        s->volume = volume;
        return s;
    }
    /// Left and right of frame i of an interleaved mix.
    static std::pair<float, float> At(const std::vector<float>& mix, int i) { return {mix[2 * i], mix[2 * i + 1]}; }
    static int LastAudibleFrame(const std::vector<float>& mix) {
        for (int i = static_cast<int>(mix.size() / 2) - 1; i >= 0; --i)
            if (mix[2 * i] != 0.0f || mix[2 * i + 1] != 0.0f) return i;
        return -1;
    }

    test::TestWorld t;
    SceneObject* ear = nullptr;
    AudioSystem* audio = nullptr;
    std::vector<std::shared_ptr<AudioClip>> clips;
};

}  // namespace

TEST_F(AudioMix, VolumesScaleAndSourcesAdd) {
    AudioSource* a = Source(Constant(0.8f, 1.0f), 0.5f);
    AudioSource* b = Source(Constant(0.2f, 1.0f, 2), 0.25f);
    a->Play();
    auto mix = audio->MixForTests(256);
    EXPECT_FLOAT_EQ(At(mix, 0).first, 0.4f);
    EXPECT_FLOAT_EQ(At(mix, 255).second, 0.4f);
    b->Play();
    mix = audio->MixForTests(256);
    EXPECT_FLOAT_EQ(At(mix, 10).first, 0.45f);  // 0.8 × 0.5 + 0.2 × 0.25
    EXPECT_FLOAT_EQ(At(mix, 10).second, 0.45f);

    // A volume change glides in over the ramp and then holds.
    a->volume = 1.0f;
    mix = audio->MixForTests(kRamp * 2);
    EXPECT_GT(At(mix, 0).first, 0.45f);
    EXPECT_LT(At(mix, 0).first, 0.85f);
    EXPECT_FLOAT_EQ(At(mix, kRamp + 1).first, 0.85f);

    // The sum is clamped to what a device can play.
    Source(Constant(0.9f, 1.0f))->Play();
    mix = audio->MixForTests(16);
    EXPECT_FLOAT_EQ(At(mix, 4).first, 1.0f);
}

TEST_F(AudioMix, PitchChangesHowLongAClipLasts) {
    struct Case {
        float pitch;
        int audibleFrames;  // of a one-second clip, mixed at the output rate
    } cases[] = {
        {1.0f, kRate},       // plays its own length
        {2.0f, kRate / 2},   // twice as fast: half the time
        {0.5f, 2 * kRate},   // half as fast: twice the time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioSource* s = Source(Constant(0.5f, 1.0f));
        s->pitch = c.pitch;
        s->Play();
        auto mix = audio->MixForTests(3 * kRate);
        EXPECT_EQ(LastAudibleFrame(mix), c.audibleFrames - 1);
        EXPECT_FALSE(s->isPlaying());
        s->sceneObject().SetActive(false);
    }

    // Headless frames: a pitch-2 clip of one second is over after half a second of real time.
    AudioSource* s = Source(Constant(0.5f, 1.0f));
    s->pitch = 2.0f;
    s->Play();
    t.Frames(24, 0.02f);  // 0.48 s
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.96f, 1e-4f);
    t.Frames(2, 0.02f);  // 0.52 s
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioMix, PitchResamplesBetweenSamples) {
    // A ramp 0, 1, 2, ... (scaled) played at half speed gives the values in between.
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    clips.push_back(AudioClip::Create("Ramp", ramp, 1, kRate));
    AudioSource* s = Source(clips.back().get());
    s->pitch = 0.5f;
    s->Play();
    auto mix = audio->MixForTests(8);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(At(mix, i).first, 0.0005f * i, 1e-6f) << i;

    // A clip at another rate is resampled to the output rate: 24000 Hz plays each sample twice as long.
    clips.push_back(AudioClip::Create("HalfRate", ramp, 1, kRate / 2));
    s->clip = clips.back().get();
    s->pitch = 1.0f;
    s->Play();
    mix = audio->MixForTests(8);
    EXPECT_NEAR(At(mix, 3).first, 0.0015f, 1e-6f);
}

TEST_F(AudioMix, LoopingClipsWrapAndOthersEnd) {
    AudioSource* looping = Source(Constant(0.5f, 0.1f));
    looping->loop = true;
    looping->Play();
    AudioSource* once = Source(Constant(0.25f, 0.1f));
    once->Play();

    auto mix = audio->MixForTests(kRate);  // one second: ten passes of the looping clip
    EXPECT_FLOAT_EQ(At(mix, kRate / 20).first, 0.75f);
    EXPECT_FLOAT_EQ(At(mix, kRate - 1).first, 0.5f);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_FALSE(once->isPlaying());

    t.Frames(5, 0.05f);  // 0.25 s more: 2.5 passes
    EXPECT_NEAR(looping->time(), 0.05f, 1e-4f);
    EXPECT_EQ(once->time(), 0.0f);
}

TEST_F(AudioMix, OneShotsPlayOnTopAndEndAfterTheirLength) {
    AudioSource* s = Source(Constant(0.1f, 2.0f), 0.5f);
    s->Play();
    s->PlayOneShot(Constant(0.8f, 0.5f), 0.5f);
    EXPECT_EQ(s->oneShotCount(), 1);

    auto mix = audio->MixForTests(64);
    EXPECT_FLOAT_EQ(At(mix, 32).first, 0.05f + 0.2f);  // volume 0.5: clip 0.1 and one-shot 0.8 × 0.5

    // Real-time frames: the one-shot lasts its clip's 0.5 s; the source's own clip goes on.
    t.Frames(24, 0.02f);
    EXPECT_EQ(s->oneShotCount(), 1);
    t.Frames(2, 0.02f);
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(s->isPlaying());
    mix = audio->MixForTests(16);
    EXPECT_FLOAT_EQ(At(mix, 8).first, 0.05f);

    // The game's one-shot object: a 2D source at 0.25 playing a clip, destroyed after its length.
    SceneObject* shot = t.world.CreateObject("LowBattery");
    Ref<AudioSource> src = shot->AddComponent<AudioSource>();
    src->clip = Constant(0.4f, 0.3f);
    src->volume = 0.25f;
    src->Play();
    t.world.Destroy(shot, src->clip->length());
    t.Frames(14, 0.02f);  // 0.28 s
    ASSERT_TRUE(src);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.28f, 1e-4f);
    t.Frames(2, 0.02f);  // 0.32 s
    EXPECT_FALSE(src);
    EXPECT_EQ(t.world.Find("LowBattery"), nullptr);
}

TEST_F(AudioMix, ListenerVolumeZeroSilencesEverythingWhileTimeGoesOn) {
    AudioSource* a = Source(Constant(0.5f, 2.0f));
    AudioSource* music = Source(Constant(0.3f, 2.0f, 2));
    music->ignoreListenerPause = true;
    a->Play();
    music->Play();
    audio->MixForTests(64);

    AudioListener::SetVolume(0.0f);
    auto mix = audio->MixForTests(kRamp + 512);
    for (int i = kRamp; i < kRamp + 512; ++i) ASSERT_EQ(At(mix, i), std::make_pair(0.0f, 0.0f)) << i;
    const float before = a->time();
    t.Frames(10, 0.02f);
    EXPECT_NEAR(a->time() - before, 0.2f, 1e-4f);

    AudioListener::SetVolume(0.5f);
    mix = audio->MixForTests(kRamp + 16);
    EXPECT_FLOAT_EQ(At(mix, kRamp + 8).first, 0.4f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
}

TEST_F(AudioMix, ListenerPauseKeepsOnlySourcesThatIgnoreIt) {
    AudioSource* effect = Source(Constant(0.5f, 2.0f));
    AudioSource* music = Source(Constant(0.3f, 2.0f));
    music->ignoreListenerPause = true;
    effect->Play();
    music->Play();
    t.Frames(5, 0.02f);

    AudioListener::pause = true;
    auto mix = audio->MixForTests(256);
    EXPECT_FLOAT_EQ(At(mix, 0).first, 0.3f);
    EXPECT_FLOAT_EQ(At(mix, 255).second, 0.3f);
    const float effectAt = effect->time(), musicAt = music->time();
    t.Frames(10, 0.02f);
    EXPECT_EQ(effect->time(), effectAt);  // frozen, still counted as playing
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_GT(music->time(), musicAt + 0.19f);

    AudioListener::pause = false;
    mix = audio->MixForTests(16);
    EXPECT_FLOAT_EQ(At(mix, 8).first, 0.8f);
}

TEST_F(AudioMix, PauseStopAndDisabledSources) {
    AudioSource* s = Source(Constant(0.5f, 1.0f));
    s->Play();
    s->PlayOneShot(Constant(0.2f, 1.0f));
    t.Frames(10, 0.02f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    auto mix = audio->MixForTests(64);
    EXPECT_EQ(LastAudibleFrame(mix), -1);
    const float held = s->time();
    t.Frames(10, 0.02f);
    EXPECT_EQ(s->time(), held);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    mix = audio->MixForTests(8);
    EXPECT_FLOAT_EQ(At(mix, 4).first, 0.7f);

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(s->oneShotCount(), 0);

    // Play while disabled is refused; a source enabled while not playing plays its clip only
    // with playOnAwake.
    s->SetEnabled(false);
    LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "is disabled or inactive"), 1);
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    s->playOnAwake = false;
    s->sceneObject().SetActive(false);
    s->sceneObject().SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioMix, SwitchingASourceOffAndOnResumesWhatItWasPlaying) {
    // The game's engine loop: made at run time, playOnAwake off, started by hand.
    struct Case {
        const char* how;
        bool object;  // deactivate the object rather than disable the component
        bool loop;
    } cases[] = {{"component, loop", false, true}, {"object, loop", true, true}, {"component, clip", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        AudioSource* s = Source(Constant(0.5f, 1.0f));
        s->playOnAwake = false;
        s->loop = c.loop;
        s->Play();
        s->PlayOneShot(Constant(0.2f, 1.0f));
        t.Frames(10, 0.02f);
        const float at = s->time();
        auto off = [&](bool on) { c.object ? s->sceneObject().SetActive(on) : s->SetEnabled(on); };

        off(false);
        EXPECT_FALSE(s->isPlaying());
        t.Frames(10, 0.02f);
        EXPECT_EQ(s->time(), at) << "held where it was";
        off(true);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(s->oneShotCount(), 1);
        auto mix = audio->MixForTests(kRamp + 8);
        EXPECT_FLOAT_EQ(At(mix, kRamp + 4).first, 0.7f) << "clip and one-shot both sound again";
        EXPECT_GT(s->time(), at);

        // Stopped or paused while off: it stays silent when switched on.
        off(false);
        s->Stop();
        off(true);
        EXPECT_FALSE(s->isPlaying());
        s->Play();
        off(false);
        s->Pause();
        off(true);
        EXPECT_FALSE(s->isPlaying());
        s->sceneObject().SetActive(false);
    }
}

TEST_F(AudioMix, DistanceAttenuatesAThreeDimensionalSource) {
    struct Case {
        float distance;
        AudioRolloffMode mode;
        float blend;
        float gain;  // heard straight ahead: both channels alike
    } cases[] = {
        {3.0f, AudioRolloffMode::Logarithmic, 1.0f, 1.0f},           // inside minDistance 5
        {10.0f, AudioRolloffMode::Logarithmic, 1.0f, 0.5f},          // 5 / 10
        {40.0f, AudioRolloffMode::Logarithmic, 1.0f, 0.125f},        // 5 / 40
        {60.0f, AudioRolloffMode::Logarithmic, 1.0f, 0.0f},          // beyond maxDistance 50
        {27.5f, AudioRolloffMode::Linear, 1.0f, 0.5f},               // halfway from 5 to 50
        {10.0f, AudioRolloffMode::Logarithmic, 0.5f, 0.75f},         // half 3D: halfway to 0.5
        {1000.0f, AudioRolloffMode::Logarithmic, 0.0f, 1.0f},        // 2D ignores distance
    };
    AudioClip* clip = Constant(0.8f, 1.0f);
    ear->transform().SetPosition({2, 0, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        AudioSource* s = Source(clip, 1.0f, Vector3{2, 0, 3 + c.distance});
        s->spatialBlend = c.blend;
        s->minDistance = 5.0f;
        s->maxDistance = 50.0f;
        s->rolloffMode = c.mode;
        s->Play();
        auto mix = audio->MixForTests(8);
        EXPECT_NEAR(At(mix, 4).first, 0.8f * c.gain, 1e-5f);
        EXPECT_NEAR(At(mix, 4).second, 0.8f * c.gain, 1e-5f);
        s->sceneObject().SetActive(false);
    }
}

TEST_F(AudioMix, DirectionSetsTheBalanceAlongTheListenersRight) {
    AudioSource* s = Source(Constant(0.8f, 1.0f), 1.0f, Vector3{10, 0, 0});
    s->spatialBlend = 1.0f;
    s->minDistance = 20.0f;
    s->Play();
    auto mix = audio->MixForTests(8);
    EXPECT_FLOAT_EQ(At(mix, 4).first, 0.0f);  // fully to the right
    EXPECT_FLOAT_EQ(At(mix, 4).second, 0.8f);

    ear->transform().SetEulerAngles({0, 180, 0});  // turned round: now on the left
    mix = audio->MixForTests(kRamp + 8);
    EXPECT_NEAR(At(mix, kRamp + 4).first, 0.8f, 1e-5f);
    EXPECT_NEAR(At(mix, kRamp + 4).second, 0.0f, 1e-5f);

    s->transform().SetPosition({10, 0, 10});  // 45 degrees: pan 0.707 to the left
    mix = audio->MixForTests(kRamp + 8);
    EXPECT_NEAR(At(mix, kRamp + 4).first, 0.8f, 1e-5f);
    EXPECT_NEAR(At(mix, kRamp + 4).second, 0.8f * (1.0f - std::sqrt(0.5f)), 1e-4f);
}

TEST_F(AudioMix, WithoutAListenerNothingIsHeard) {
    AudioSource* s = Source(Constant(0.5f, 1.0f));
    ear->SetActive(false);
    LogCapture log;
    s->Play();
    auto mix = audio->MixForTests(64);
    EXPECT_EQ(LastAudibleFrame(mix), -1);
    t.Frames(5, 0.02f);
    EXPECT_NEAR(s->time(), 64.0f / kRate + 0.1f, 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No enabled AudioListener"), 1);

    // The most recently enabled listener is the one heard through.
    SceneObject* second = t.world.CreateObject("Second");
    second->transform().SetPosition({0, 0, 100});
    second->AddComponent<AudioListener>();
    ear->SetActive(true);  // enabled last: back at the origin
    s->spatialBlend = 1.0f;
    s->maxDistance = 50.0f;
    mix = audio->MixForTests(kRamp + 8);  // glides up from the silence before
    EXPECT_FLOAT_EQ(At(mix, kRamp + 4).first, 0.5f);
    ear->SetActive(false);
    mix = audio->MixForTests(kRamp + 8);
    EXPECT_FLOAT_EQ(At(mix, kRamp + 4).first, 0.0f);  // 100 m from the second one
}

TEST_F(AudioMix, ANewWorldStartsAtFullVolumeUnpaused) {
    AudioListener::SetVolume(0.0f);
    AudioListener::pause = true;
    test::TestWorld other;
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    t.world.MakeCurrent();
}
