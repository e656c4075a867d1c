// sound_render: the game's generated sounds rendered through the mixer, offline.
//
//   sound_render engine OUT.raw [RPM.csv]   a run-up through three gears at full throttle
//   sound_render rotor OUT.raw [RPM.csv]    a rotor spinning up from rest to its rated speed
//   sound_render music NAME OUT.wav         one music track (16-bit WAV)
//   sound_render tracks                     the music tracks and their lengths
//
// .raw files are what SDL's disk audio driver writes: interleaved stereo float32 at 48000 Hz.
// RPM.csv gets "seconds,rpm,hz" every 50 ms (hz: firing or blade-pass frequency). Parameters
// are handed over every 20 ms, as the game's physics step does.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/EngineSoundGenerator.h"
#include "engine/audio/RotorSoundGenerator.h"
#include "engine/audio/SongSynth.h"
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr int kStep = kRate / 50;  // 20 ms

/// Renders `seconds` of a generator voice; `feed(t)` sets its parameters and returns (rpm, hz).
bool RenderVoice(std::shared_ptr<AudioGenerator> generator, float seconds,
                 const std::function<std::pair<float, float>(float)>& feed, const char* rawPath, const char* csvPath) {
    AudioMixer mixer(kRate);
    AudioVoice voice;
    voice.Start(nullptr, generator);
    std::ofstream raw(rawPath, std::ios::binary);
    std::ofstream csv;
    if (csvPath) csv.open(csvPath);
    if (!raw || (csvPath && !csv)) {
        std::fprintf(stderr, "cannot write %s\n", raw ? csvPath : rawPath);
        return false;
    }
    std::vector<float> block(2 * kStep);
    const int steps = static_cast<int>(seconds * 50.0f);
    for (int s = 0; s < steps; ++s) {
        const float t = static_cast<float>(s) / 50.0f;
        auto [rpm, hz] = feed(t);
        if (csv && s % 5 == 0) csv << t << ',' << rpm << ',' << hz << '\n';
        std::fill(block.begin(), block.end(), 0.0f);
        mixer.Render(voice, 1.0f, true, {0.8f, 0.8f}, block.data(), kStep);
        for (float& v : block) v = std::clamp(v, -1.0f, 1.0f);
        raw.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * sizeof(float)));
    }
    return true;
}

/// Rpm of a full-throttle run-up: idle, then three gears, each a climb and a drop at the shift.
float RunUpRpm(float t) {
    struct Gear {
        float from, to, seconds;
    };
    const Gear gears[] = {{1000.0f, 6200.0f, 2.5f}, {3900.0f, 6300.0f, 3.0f}, {4300.0f, 6400.0f, 3.5f}};
    if (t < 1.0f) return 900.0f;  // idle before the gas goes down
    t -= 1.0f;
    for (const Gear& g : gears) {
        if (t < g.seconds) return g.from + (g.to - g.from) * (t / g.seconds);
        t -= g.seconds;
    }
    return 6400.0f;
}

int Engine(const char* raw, const char* csv) {
    auto engine = std::make_shared<EngineSoundGenerator>();
    return RenderVoice(engine, 11.0f,
                       [&](float t) {
                           const float rpm = RunUpRpm(t);
                           engine->SetRpm(rpm);
                           engine->SetThrottle(t < 1.0f ? 0.0f : 1.0f);
                           return std::make_pair(rpm, EngineSoundGenerator::FiringHz(rpm));
                       },
                       raw, csv)
               ? 0
               : 1;
}

int Rotor(const char* raw, const char* csv) {
    auto rotor = std::make_shared<RotorSoundGenerator>();
    return RenderVoice(rotor, 10.0f,
                       [&](float t) {
                           const float rpm = 380.0f * std::min(1.0f, t / 7.0f);
                           rotor->SetRpm(rpm);
                           rotor->SetLoad(t > 7.0f ? 1.0f : 0.3f);
                           return std::make_pair(rpm, RotorSoundGenerator::BladePassHz(4, rpm));
                       },
                       raw, csv)
               ? 0
               : 1;
}

int Music(const std::string& name, const char* wavPath) {
    auto clip = SongSynth::Make(name);
    if (!clip) {
        std::fprintf(stderr, "no track %s\n", name.c_str());
        return 1;
    }
    WavData wav;
    wav.channels = clip->channels();
    wav.frequency = clip->frequency();
    wav.samples.resize(static_cast<size_t>(clip->samples()) * 2);
    clip->stream()->Read(0, clip->samples(), wav.samples.data());
    std::string error;
    if (!WavFile::Write(wavPath, wav, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

int Tracks() {
    for (const std::string& name : SongSynth::Names()) {
        auto clip = SongSynth::Make(name);
        const int seconds = static_cast<int>(clip->length());
        std::printf("%-11s %d:%02d  (%.1f s)\n", name.c_str(), seconds / 60, seconds % 60, clip->length());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "engine" && argc > 2) return Engine(argv[2], argc > 3 ? argv[3] : nullptr);
    if (what == "rotor" && argc > 2) return Rotor(argv[2], argc > 3 ? argv[3] : nullptr);
    if (what == "music" && argc > 3) return Music(argv[2], argv[3]);
    if (what == "tracks") return Tracks();
    std::fprintf(stderr,
                 "usage: sound_render engine|rotor OUT.raw [RPM.csv] | music NAME OUT.wav | tracks\n");
    return 2;
}
