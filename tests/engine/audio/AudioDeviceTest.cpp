// The windowed audio path: with SDL's silent "dummy" driver the mix is queued to a real
// device; without a usable driver there is one warning and the mixer runs on without output.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace engine;

namespace {

/// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* p = std::getenv("SDL_AUDIODRIVER")) saved_ = p;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (saved_) setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> saved_;
};

}  // namespace

TEST(AudioDevice, MixedFramesAreQueuedAheadOfTheDevice) {
    AudioDriver driver("dummy");
    World world;
    world.MakeCurrent();
    AudioSystem& audio = world.AddSystem<AudioSystem>(true);
    if (!audio.hasDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    world.CreateObject("Camera")->AddComponent<AudioListener>();
    auto clip = AudioClip::Create("Long", std::vector<float>(48000, 0.5f), 1, 48000);
    auto* s = world.CreateObject("S")->AddComponent<AudioSource>();
    s->clip = clip.get();
    s->Play();
    // The first frame finds the queue empty and fills it to 50 ms (two 20 ms frames are less).
    world.Step(0.02f);
    EXPECT_NEAR(s->time(), 0.05f, 1.0f / audio.outputRate());
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioDevice, WithoutAnAudioDriverTheMixerRunsSilently) {
    AudioDriver driver("no-such-driver");
    LogCapture log;
    {
        World world;
        world.MakeCurrent();
        AudioSystem& audio = world.AddSystem<AudioSystem>(true);
        EXPECT_FALSE(audio.hasDevice());
        EXPECT_EQ(log.Count(LogLevel::Warning, "No audio output ("), 1);
        EXPECT_EQ(audio.outputRate(), AudioSystem::kHeadlessRate);

        world.CreateObject("Camera")->AddComponent<AudioListener>();
        auto clip = AudioClip::Create("Half", std::vector<float>(4800, 0.5f), 1, 48000);
        auto* s = world.CreateObject("S")->AddComponent<AudioSource>();
        s->clip = clip.get();
        s->Play();
        for (int i = 0; i < 4; ++i) world.Step(0.02f);
        EXPECT_NEAR(s->time(), 0.08f, 1e-4f);
        for (int i = 0; i < 2; ++i) world.Step(0.02f);
        EXPECT_FALSE(s->isPlaying());
    }
}
