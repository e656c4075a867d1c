/*
 * Keeps the plans of the four tracks in one table and turns a plan into a playable clip. Lookup by
 * name, the list of names and the building of clips all read that table, so a track added there
 * shows up in all three. To make a clip, the plan is found, its length in seconds fixes the frame
 * count, and the composed score goes to a stream that the clip takes over.
 */
#include "engine/audio/SongSynth.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SongComposer.h"
#include "engine/audio/SongStream.h"

#include <cmath>

namespace engine {

namespace {

using Bass = SongPlan::Bass;
using Drums = SongPlan::Drums;

// Built on the first call and not changed afterwards, so the pointers Plan hands out stay valid.
const std::vector<SongPlan>& Plans() {
    static const std::vector<SongPlan> plans = [] {
        std::vector<SongPlan> p(4);
        p[0].name = "Music";  // C  Am  F  G  |  F  G  Em  Am
        p[0].bpm = 96.0f;
        p[0].tonic = 60;
        // Chords are scale degrees counted from 0 at the tonic: in C, 0 5 3 4 gives C, Am, F, G.
        p[0].verse = {0, 5, 3, 4};
        p[0].chorus = {3, 4, 2, 5};
        p[0].form = "IAABDABO";
        p[0].bass = Bass::Held;
        p[0].drums = Drums::Light;
        p[0].arpSixteenths = false;
        p[0].swing = 0.12f;
        p[0].seed = 11;

        p[1].name = "MusicDay";  // D  A  Bm  G  |  G  D  A  Bm
        p[1].bpm = 126.0f;
        p[1].tonic = 62;
        p[1].verse = {0, 4, 5, 3};
        p[1].chorus = {3, 0, 4, 5};
        p[1].form = "IAABBDBBO";
        p[1].bass = Bass::Eighths;
        p[1].drums = Drums::FourOnTheFloor;
        p[1].seed = 23;

        p[2].name = "MusicNight";  // F#m  D  A  E  |  D  E  F#m  F#m
        p[2].bpm = 104.0f;
        p[2].tonic = 54;
        p[2].minor = true;
        // With minor set, degrees follow the minor scale: from F sharp, 5 is D, 2 is A and 6 is E.
        p[2].verse = {0, 5, 2, 6};
        p[2].chorus = {5, 6, 0, 0};
        p[2].form = "IIAABDABBO";
        p[2].bass = Bass::Offbeat;
        p[2].drums = Drums::HalfTime;
        p[2].seed = 37;

        p[3].name = "MusicArena";  // Em  D  C  D  |  C  Am  Em  Bm
        p[3].bpm = 140.0f;
        p[3].tonic = 52;
        p[3].minor = true;
        p[3].verse = {0, 6, 5, 6};
        p[3].chorus = {5, 3, 0, 4};
        p[3].form = "IAABBDAABBO";
        p[3].bass = Bass::Syncopated;
        p[3].drums = Drums::Driving;
        p[3].seed = 41;
        return p;
    }();
    return plans;
}

}  // namespace

const SongPlan* SongSynth::Plan(const std::string& name) {
    for (const SongPlan& p : Plans())
        if (p.name == name) return &p;
    return nullptr;
}

std::shared_ptr<AudioClip> SongSynth::Make(const std::string& name) {
    const SongPlan* plan = Plan(name);
    if (!plan) return nullptr;
    // Counts frames, not samples: 60 seconds at 44100 Hz is 2,646,000 frames, whatever the channel
    // count.
    const int frames = static_cast<int>(std::lround(SongComposer::Seconds(*plan) * SongComposer::kRate));
    auto stream = std::make_shared<SongStream>(SongComposer::Compose(*plan));
    return AudioClip::CreateStreamed(name, frames, 2, SongComposer::kRate, std::move(stream));
}

const std::vector<std::string>& SongSynth::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const SongPlan& p : Plans()) out.push_back(p.name);
        return out;
    }();
    return names;
}

}  // namespace engine
