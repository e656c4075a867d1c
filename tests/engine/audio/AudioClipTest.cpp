// Clips: the synthesized set, WAV reading and writing, the loader's file-before-synth rule,
// and AudioSource fields from scene data.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

fs::path TempDir(const std::string& name) {
    fs::path p = fs::path(testing::TempDir()) / ("overtake-audio-" + name);
    // Clears what an earlier run left under the same name, so a stale file cannot change the
    // outcome of a test.
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// The temporary stream closes at the end of the statement, so the text is written out before the
// caller loads the file.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

}  // namespace

TEST(ClipSynth, EveryNamedClipIsMadeWithItsLengthAndJoinsItsLoopWithoutAClick) {
    struct Case {
        const char* name;
        float seconds;
        int channels;
        bool loop;
    } cases[] = {
        {"EngineLoop", 1.0f, 1, true}, {"Skid", 1.0f, 1, true},        {"Horn", 1.5f, 1, false},
        {"GearShift", 0.3f, 1, false}, {"Crash", 1.2f, 1, false},      {"Coin", 0.4f, 1, false},
        {"Battery", 0.7f, 1, false},   {"LowBattery", 1.2f, 1, false}, {"NearMiss", 0.7f, 1, false},
        {"ButtonClick", 0.06f, 1, false}, {"EngineStart", 1.0f, 1, false},
        {"Wolf", 2.5f, 1, false},      {"Owl", 1.6f, 1, false},        {"Rotor", 1.0f, 1, true},
    };
    // Ties the table to the synthesized set: a clip added to Names() without a row here fails this
    // count.
    ASSERT_EQ(ClipSynth::Names().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = ClipSynth::Make(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_NEAR(clip->length(), c.seconds, 1e-4f);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 44100);
        // maxStep becomes the largest jump between neighbouring samples of one channel, the
        // yardstick for the loop seam below.
        float peak = 0.0f, maxStep = 0.0f;
        const int n = clip->samples();
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < n; ++i) {
                peak = std::max(peak, std::fabs(clip->Sample(i, ch)));
                if (i > 0) maxStep = std::max(maxStep, std::fabs(clip->Sample(i, ch) - clip->Sample(i - 1, ch)));
            }
        // The lower bound catches a silent or very faint clip, the upper one samples beyond full
        // scale.
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        if (c.loop) {
            // Looping plays sample 0 straight after sample n - 1. That jump may be no larger than
            // the steps inside the clip, with 1 % of slack, so the seam is no sharper than the
            // waveform itself.
            for (int ch = 0; ch < c.channels; ++ch)
                EXPECT_LE(std::fabs(clip->Sample(0, ch) - clip->Sample(n - 1, ch)), maxStep * 1.01f);
        } else {  // one-shots fade out to silence
            EXPECT_LT(std::fabs(clip->Sample(n - 1, 0)), 0.02f);
        }
        EXPECT_EQ(ClipSynth::Make(c.name)->data(), clip->data());  // same name, same samples
    }
}

TEST(ClipSynth, NumberedNamesAreVariantsAndOtherNamesAreNothing) {
    auto plain = ClipSynth::Make("Crash");
    auto second = ClipSynth::Make("Crash2");
    ASSERT_TRUE(second);
    // A variant has as many samples as the plain clip but different values.
    EXPECT_EQ(second->samples(), plain->samples());
    EXPECT_NE(second->data(), plain->data());
    EXPECT_EQ(ClipSynth::Make("Crash1")->data(), ClipSynth::Make("Crash1")->data());
    // Among the refused names are a zero suffix, a three-digit suffix, a wrong letter case and
    // digits with no clip name before them.
    for (const char* bad : {"Crash0", "Crash123", "crash", "Nope", "", "12"}) EXPECT_FALSE(ClipSynth::Make(bad)) << bad;
}

namespace {

/// A WAV file image: format tag, channels, bits, then the data chunk's bytes.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint16_t bits, std::vector<uint8_t> data,
                         bool extensible = false, uint32_t declaredDataSize = 0) {
    std::vector<uint8_t> b;
    // The helpers write the low byte first, as RIFF requires, whatever the byte order of the host.
    auto u16 = [&](uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); };
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i])); };
    tag("RIFF");
    u32(0);  // readers do not need the RIFF size
    tag("WAVE");
    tag("LIST");  // an unknown chunk of odd size (padded) before the format
    // The size counts the three letters but not the pad byte after them. A reader that skips
    // exactly 3 bytes would look for the next tag one byte too early.
    u32(3);
    for (uint8_t c : {'a', 'b', 'c', '\0'}) b.push_back(c);
    tag("fmt ");
    // The extensible format chunk is 24 bytes longer: a 2-byte size field and the 22 bytes it
    // announces.
    u32(extensible ? 40 : 16);
    // 0xFFFE tells the reader to take the real format tag from the sub-format further on.
    u16(extensible ? 0xFFFE : format);
    u16(channels);
    u32(22050);
    // Bytes per second, followed by bytes per frame: 16-bit mono gives 44100 and 2, 32-bit stereo
    // 176400 and 8.
    u32(22050u * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    if (extensible) {
        u16(22);
        u16(bits);
        u32(0);
        u16(format);  // sub-format GUID, first two bytes are the format tag
        for (int i = 0; i < 14; ++i) b.push_back(0);
    }
    tag("data");
    // A nonzero declaredDataSize replaces the true byte count, which lets a test announce more
    // data than follows.
    u32(declaredDataSize ? declaredDataSize : static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<uint8_t> Float32(std::initializer_list<float> values) {
    std::vector<uint8_t> out;
    for (float f : values) {
        uint32_t u;
        // Copies the float's bits unchanged into an integer, so that the shifts below can emit
        // them low byte first.
        std::memcpy(&u, &f, 4);
        for (int i = 0; i < 4; ++i) out.push_back((u >> (8 * i)) & 0xFF);
    }
    return out;
}

}  // namespace

TEST(WavFile, ReadsTheCommonSampleFormats) {
    // Integer samples are divided by the size of their negative limit: 16-bit 0x4000 is 16384 /
    // 32768 = 0.5 and 0x8000 is -1. The 8-bit format is centred on 128, so 192 gives (192 - 128) /
    // 128 = 0.5.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int channels;
        std::vector<float> samples;
    } cases[] = {
        {"16-bit", Wav(1, 1, 16, {0, 0, 0x00, 0x40, 0x00, 0x80}), 1, {0.0f, 0.5f, -1.0f}},
        {"8-bit unsigned", Wav(1, 1, 8, {128, 192, 0}), 1, {0.0f, 0.5f, -1.0f}},
        {"24-bit", Wav(1, 1, 24, {0, 0, 0, 0, 0, 0x40, 0, 0, 0x80}), 1, {0.0f, 0.5f, -1.0f}},
        {"float stereo", Wav(3, 2, 32, Float32({0.25f, -0.25f})), 2, {0.25f, -0.25f}},
        {"extensible 16-bit", Wav(1, 1, 16, {0x00, 0xC0}, true), 1, {-0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WavData d;
        std::string error;
        ASSERT_TRUE(WavFile::Parse(c.file.data(), c.file.size(), d, error)) << error;
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.frequency, 22050);
        // Exact comparison works because the expected values are zero or signed powers of two,
        // which a float holds without rounding.
        EXPECT_EQ(d.samples, c.samples);
    }
}

TEST(WavFile, RefusesWhatItCannotPlay) {
    // The first row has a wrong leading tag, the next two are well-formed files with a format or
    // channel count that is refused, and the last declares 400 data bytes but supplies two.
    struct Case {
        std::vector<uint8_t> file;
        const char* error;
    } cases[] = {
        {{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF/WAVE file"},
        {Wav(2, 1, 4, {1, 2, 3, 4}), "unsupported sample format 2"},  // ADPCM
        {Wav(1, 3, 16, {0, 0, 0, 0, 0, 0}), "3 channels"},
        {Wav(1, 1, 16, {0, 0}, false, 400), "data chunk truncated"},
    };
    for (const Case& c : cases) {
        WavData d;
        std::string error;
        EXPECT_FALSE(WavFile::Parse(c.file.data(), c.file.size(), d, error));
        // Matches only part of the message, so the wording around it may change.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(AudioClipLoader, AWavFileOfTheNameComesBeforeTheSynthesizedClip) {
    const fs::path dir = TempDir("loader");
    // The clip directory is static and so shared with other tests in the process; the old value is
    // put back at the end.
    const std::string saved = AudioClip::Directory();
    AudioClip::SetDirectory(dir.string());

    WavData tone;
    tone.channels = 2;
    tone.frequency = 22050;
    // Samples are interleaved, so 200 values in two channels make 100 frames, which is where the
    // expected length of 100 / 22050 s comes from.
    for (int i = 0; i < 200; ++i) tone.samples.push_back(std::sin(0.05f * i) * 0.5f);
    std::string error;
    ASSERT_TRUE(WavFile::Write((dir / "Coin.wav").string(), tone, error)) << error;
    // The RIFF and WAVE tags are in place, but the seven bytes after them are too few for an
    // eight-byte chunk header, so no format or data can be found.
    WriteText(dir / "Broken.wav", "RIFF....WAVEnothing");
    WriteText(dir.parent_path() / "outside.wav", "");

    auto coin = AudioClip::Load("Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->channels(), 2);
    EXPECT_EQ(coin->frequency(), 22050);
    ASSERT_EQ(coin->data().size(), tone.samples.size());
    // The tolerance is one step of a 16-bit sample, so values need not survive the write and the
    // read exactly.
    for (size_t i = 0; i < tone.samples.size(); ++i) EXPECT_NEAR(coin->data()[i], tone.samples[i], 1.0f / 32767.0f);
    EXPECT_NEAR(coin->length(), 100.0f / 22050.0f, 1e-6f);

    LogCapture log;
    EXPECT_FALSE(AudioClip::Load("Broken"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Audio clip Broken:"), 1);
    EXPECT_FALSE(AudioClip::Load("../outside"));  // never read from outside the folder
    // The rate shows where the clip came from: synthesized clips have 44100 Hz, the file written
    // above 22050.
    EXPECT_EQ(AudioClip::Load("Horn")->frequency(), 44100);  // no file: synthesized

    AudioClip::SetDirectory(saved);
}

TEST(AudioClipLoader, SceneDataNamesClipsAndSetsSourceFields) {
    const fs::path dir = TempDir("scene");
    WriteText(dir / "S.json", R"({"objects": [
        {"name": "Camera", "components": [{"type": "AudioListener"}]},
        {"name": "Horn", "position": [0, 0, 10], "components": [{"type": "AudioSource", "clip": "Horn",
          "volume": 0.5, "pitch": 1.5, "loop": true, "spatialBlend": 1, "minDistance": 5, "maxDistance": 40,
          "rolloffMode": "Linear", "ignoreListenerPause": true}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "Coin", "playOnAwake": false}]}]})");
    WriteText(dir / "Bad.json", R"({"objects": [
        {"name": "X", "components": [{"type": "AudioSource", "clip": "NoSuchSound"}]}]})");

    test::TestWorld t;
    ASSERT_TRUE(t.scenes->LoadSceneFile((dir / "S.json").string(), "S"));
    auto* horn = t.world.Find("Horn")->GetComponent<AudioSource>();
    ASSERT_TRUE(horn->clip);
    EXPECT_EQ(horn->clip->name(), "Horn");
    EXPECT_TRUE(horn->isPlaying());  // playOnAwake
    EXPECT_EQ(horn->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_TRUE(horn->loop && horn->ignoreListenerPause);
    EXPECT_FALSE(t.world.Find("Quiet")->GetComponent<AudioSource>()->isPlaying());

    // Heard at 10 m of a linear 5..40 fade, at volume 0.5: 0.5 × (1 - 5/35) of the same
    // start of the clip played 2D at full volume.
    auto* audio = t.world.GetSystem<AudioSystem>();
    // Largest absolute sample over both channels, which are alike here because the source lies
    // straight ahead.
    auto peak = [](const std::vector<float>& mix) {
        float p = 0.0f;
        for (float s : mix) p = std::max(p, std::fabs(s));
        return p;
    };
    const float heard = peak(audio->MixForTests(2000));
    horn->spatialBlend = 0.0f;
    horn->volume = 1.0f;
    // Play starts the clip again from the beginning, so both mixes cover the same stretch. Pitch
    // is unchanged too, which leaves gain as the only difference in the ratio.
    horn->Play();
    const float full = peak(audio->MixForTests(2000));
    // Keeps the division below from running on silence.
    ASSERT_GT(full, 0.1f);
    // The source is 5 m into a fade 35 m long, so the ratio is 0.5 × 30 / 35, about 0.4286.
    EXPECT_NEAR(heard / full, 0.5f * (1.0f - 5.0f / 35.0f), 1e-4f);

    std::string error;
    // An unknown clip name fails the load of the scene, and the error quotes the name so that the
    // data can be corrected.
    EXPECT_FALSE(t.scenes->LoadSceneFile((dir / "Bad.json").string(), "Bad", &error));
    EXPECT_NE(error.find("no audio clip asset named \"NoSuchSound\""), std::string::npos) << error;
}
