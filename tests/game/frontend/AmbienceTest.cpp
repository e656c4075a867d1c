// The night ambience: animal calls at whole multiples of 100 s and 140 s of game time.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Asset.h"
#include "game/frontend/SFXAmbient.h"
#include "tests/game/frontend/FrontEndFixture.h"

using namespace engine;

namespace frontendtest {
namespace {

class AmbienceTest : public FrontEndTest {};

TEST_F(AmbienceTest, WolfEvery100sOwlEvery140sStartedAgainThroughTheWholeSecond) {
    auto source = [&](const char* clip) {
        AudioSource* s = world().CreateObject(clip)->AddComponent<AudioSource>();
        s->clip = Assets::Find<AudioClip>(clip);
        return s;
    };
    AudioSource* wolf = source("Wolf");
    AudioSource* owl = source("Owl");
    auto* ambience = world().CreateObject("Ambience")->AddComponent<SFXAmbient>();
    ambience->wolf = wolf;
    ambience->owl = owl;

    auto runTo = [&](double gameSeconds) {
        while (Time::timeAsDouble() < gameSeconds - 1e-6) Frames(1);
    };
    struct Check {
        double at;
        bool wolf, owl;
    } checks[] = {
        {99.5, false, false},
        {100.5, true, false},  // started at 100 s (the wolf's call lasts 2.5 s)
        {139.5, false, false},
        {140.5, false, true},
        {699.5, false, false},
        {700.5, true, true},  // a multiple of both
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        runTo(c.at);
        EXPECT_EQ(wolf->isPlaying(), c.wolf);
        EXPECT_EQ(owl->isPlaying(), c.owl);
    }
    // Restarted in every frame up to 701 s: just past it the call has only just begun.
    runTo(701.2);
    EXPECT_TRUE(wolf->isPlaying());
    EXPECT_LT(wolf->time(), 0.3f);
}

}  // namespace
}  // namespace frontendtest
