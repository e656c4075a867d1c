/*
 * Builds clips in three forms (ready samples, a maker run on first read, a stream) and finds the
 * clip that belongs to a name. Each form fixes its frame count at construction, so length and
 * sample count can be asked without making any samples. Load reads the shared folder string each
 * time it runs, so SetDirectory affects later loads and leaves existing clips as they are.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipSynth.h"
#include "engine/audio/SongSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

// A function-local static is built on the first call, so the folder is ready even for code that
// asks during static initialization.
std::string& DirectoryStore() {
    static std::string directory = std::string(OVERTAKE_ASSETS_DIR) + "/audio";
    return directory;
}

/// A clip name may name a file below the audio folder, never outside it.
bool SafeFileName(const std::string& name) {
    // A refused name is no error in Load: it skips the file lookup and goes on to the
    // synthesizers.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    std::filesystem::path p(name);
    // Compares whole path parts, so a/../b is refused while a..b passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Initializing this constant is what registers the loader; the comma expression then yields true.
[[maybe_unused]] const bool registered = (Assets::SetLoader<AudioClip>(&AudioClip::Load), true);

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : Asset(std::move(name)), data_(std::move(samples)), channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(1, frequency)) {
    // Drops an incomplete last frame: 7 stereo values become 6, which makes 3 frames.
    data_.resize(data_.size() - data_.size() % static_cast<size_t>(channels_));
    frames_ = static_cast<int>(data_.size() / static_cast<size_t>(channels_));
}

AudioClip::AudioClip(std::string name, int frames, int channels, int frequency, std::function<std::vector<float>()> make)
    : Asset(std::move(name)), make_(std::move(make)), channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(1, frequency)), frames_(std::max(0, frames)) {
    // The member starts out true, so a lazy clip must clear it. Relaxed order is enough because no
    // other thread can see the object yet.
    ready_.store(false, std::memory_order_relaxed);
}

void AudioClip::MakeSamples() const {
    // Concurrent first readers wait here for a single run of the maker. If the maker throws, the
    // flag stays unset and make_ is kept, so the next read tries again.
    std::call_once(made_, [this] {
        std::vector<float> samples = make_();
        // Makes the data agree with the promised frame count, so an index below samples() stays
        // inside data_ whatever the maker returned.
        samples.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f);
        data_ = std::move(samples);
        make_ = nullptr;
        // Must come last: this release store pairs with the acquire load in data(), so a reader
        // that sees true also sees the filled data_.
        ready_.store(true, std::memory_order_release);
    });
}

std::shared_ptr<AudioClip> AudioClip::CreateLazy(std::string name, int frames, int channels, int frequency,
                                                 std::function<std::vector<float>()> make) {
    if (channels < 1 || channels > 2 || frequency <= 0 || !make) {
        Log::Error("AudioClip::CreateLazy(", name, "): ", channels, " channels at ", frequency,
                   " Hz; a clip is mono or stereo at a positive rate, with a maker of its samples");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), frames, channels, frequency, std::move(make));
}

std::shared_ptr<AudioClip> AudioClip::CreateStreamed(std::string name, int frames, int channels, int frequency,
                                                     std::shared_ptr<const ClipStream> stream) {
    if (!stream) {
        Log::Error("AudioClip::CreateStreamed(", name, "): no stream");
        return nullptr;
    }
    // Clamped before the lambda copies it, since a negative count cast to size_t would ask for a
    // huge buffer.
    frames = std::max(0, frames);
    auto whole = [stream, frames, channels] {
        std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(std::clamp(channels, 1, 2)));
        stream->Read(0, frames, samples.data());
        return samples;
    };
    auto clip = CreateLazy(std::move(name), frames, channels, frequency, std::move(whole));
    // The lambda holds its own shared reference to the stream, so moving this one into the clip
    // takes nothing from it.
    if (clip) clip->stream_ = std::move(stream);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    if (channels < 1 || channels > 2 || frequency <= 0) {
        Log::Error("AudioClip::Create(", name, "): ", channels, " channels at ", frequency,
                   " Hz; a clip is mono or stereo at a positive rate");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    if (SafeFileName(name)) {
        std::filesystem::path file = std::filesystem::path(Directory()) / (name + ".wav");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            WavData wav;
            std::string error;
            if (!WavFile::Read(file.string(), wav, error)) {
                // A file that exists but cannot be read ends the search; the synthesizers are not
                // tried in its place.
                Log::Error("Audio clip ", name, ": ", error);
                return nullptr;
            }
            return Create(name, std::move(wav.samples), wav.channels, wav.frequency);
        }
    }
    if (auto clip = ClipSynth::Make(name)) return clip;
    return SongSynth::Make(name);
}

void AudioClip::SetDirectory(std::string directory) { DirectoryStore() = std::move(directory); }
const std::string& AudioClip::Directory() { return DirectoryStore(); }

}  // namespace engine
