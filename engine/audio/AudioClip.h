#pragma once
// AudioClip: a sound as decoded samples — 32-bit float, interleaved, mono or stereo, at the
// clip's own sample rate (the mixer resamples). An Asset: scene data names a clip and the
// loader makes it on first use:
//   1. <Directory()>/<name>.wav when that file exists (8/16/24/32-bit PCM or float WAV,
//      see WavFile.h); a damaged file is an error and no clip;
//   2. otherwise a clip synthesized from the name (ClipSynth.h lists the names), or a music
//      track streamed from its score (SongSynth.h);
//   3. otherwise there is no clip (a scene field naming it fails to load).
// Code may also make clips from samples with Create, or with CreateLazy from a length and a
// function that makes the samples: those are made on the first read of the samples (the
// mixer's first pass over a playing voice), so a run that never mixes (headless) never makes
// them and start-up does not wait for them. CreateStreamed makes a clip whose samples a
// ClipStream makes for any range of frames: the mixer reads it block by block, so a long clip
// (a music track) never sits in memory; data() on it draws the whole clip (tests only).

#include "engine/audio/ClipStream.h"
#include "engine/data/Asset.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public Asset {
public:
    static const char* AssetKind() { return "audio clip"; }

    /// A clip from interleaved samples; channels 1 or 2, frequency in Hz (> 0).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);
    /// A clip of `frames` sample frames whose samples `make` returns on first read (it must
    /// return frames × channels values; fewer are padded with silence, more are cut).
    static std::shared_ptr<AudioClip> CreateLazy(std::string name, int frames, int channels, int frequency,
                                                 std::function<std::vector<float>()> make);
    /// A clip of `frames` sample frames read from `stream` as they are played.
    static std::shared_ptr<AudioClip> CreateStreamed(std::string name, int frames, int channels, int frequency,
                                                     std::shared_ptr<const ClipStream> stream);
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    AudioClip(std::string name, int frames, int channels, int frequency, std::function<std::vector<float>()> make);

    /// Seconds the clip lasts at pitch 1.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    /// Sample frames (one value per channel each).
    int samples() const { return frames_; }
    int channels() const { return channels_; }
    /// Samples per second of one channel.
    int frequency() const { return frequency_; }
    /// Interleaved samples, samples() × channels() values (made now if the clip is lazy).
    const std::vector<float>& data() const {
        if (!ready_.load(std::memory_order_acquire)) MakeSamples();
        return data_;
    }
    /// One sample; channel is clamped to the clip's channels (so a mono clip answers both).
    /// Read data() once before a run of samples from a lazy clip (the mixer does).
    float Sample(int frame, int channel) const {
        return data()[static_cast<size_t>(frame) * channels_ + (channel < channels_ ? channel : channels_ - 1)];
    }
    /// True once the samples exist (always for clips made from samples).
    bool samplesReady() const { return ready_.load(std::memory_order_acquire); }
    /// The stream of a streamed clip, else nullptr.
    const ClipStream* stream() const { return stream_.get(); }

    /// The loader of the asset registry (steps above). Registered at start-up.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    /// Folder of the game's WAV files; default <assets>/audio.
    static void SetDirectory(std::string directory);
    static const std::string& Directory();

private:
    void MakeSamples() const;

    mutable std::vector<float> data_;
    mutable std::function<std::vector<float>()> make_;  ///< the lazy clip's maker, dropped once used
    mutable std::once_flag made_;
    std::shared_ptr<const ClipStream> stream_;
    mutable std::atomic<bool> ready_{true};
    int channels_;
    int frequency_;
    int frames_;
};

}  // namespace engine
