/*
 * Keeps every enabled sound source moving forward once per frame and, when an output device is
 * open, mixes what the listener hears and queues it. LateUpdate works out how many frames are due
 * and hands them to Process, which walks the registered sources, asks GainOf for each one's stereo
 * gain and steps its voices through the mixer. Without a device the same walk runs with a null
 * buffer, so play positions still advance. MixForTests drives Process too and therefore also moves
 * the positions.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"
#include "engine/scene/EngineSystems.h"

#include <algorithm>

namespace engine {

OVERTAKE_REGISTER_SYSTEM(audio, 50, [](World& w, const EngineConfig& c) { w.AddSystem<AudioSystem>(c.windowed); })

AudioSystem::AudioSystem(bool openDevice) : mixer_(kHeadlessRate) {
    // A new world starts with full volume and no pause, whatever an earlier world left.
    AudioListener::SetVolume(1.0f);
    AudioListener::pause = false;
    if (!openDevice) return;
    std::string error;
    if (auto device = AudioDevice::OpenDefault(kHeadlessRate, error)) {
        // The device may run at another rate than the one asked for, so the mixer is rebuilt to
        // match it; outputRate() and all later frame counts follow from this.
        mixer_ = AudioMixer(device->rate());
        device_ = std::move(device);
    } else {
        Log::Warning("No audio output (", error, "): sound runs silently");
    }
}

// Defined here because the header only forward-declares AudioDevice, and unique_ptr needs the full
// type to delete it.
AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::OnAttach(World& world) { world_ = &world; }

void AudioSystem::LateUpdate() {
    if (!world_) return;
    const float dt = world_->time().unscaledDeltaTime;
    const int rate = outputRate();
    if (!device_) {
        // The count stays fractional so short frames lose nothing: 7 ms at 48000 Hz is 336 frames,
        // 6.99 ms is 335.52.
        Process(nullptr, static_cast<double>(dt) * rate);
        return;
    }
    // Keep the device about two frames ahead (at least 50 ms, at most 250 ms): enough to
    // ride out an uneven frame, little enough that a Play is heard promptly.
    const int target = static_cast<int>(rate * std::clamp(2.0f * dt, 0.05f, 0.25f));
    // At 48000 Hz a 16 ms frame gives the 50 ms minimum, 2400 frames; with 1800 still queued, 600
    // are mixed.
    const int need = target - device_->QueuedFrames();
    if (need <= 0) return;
    // Process adds into the buffer, so it must be zeroed each time.
    scratch_.assign(static_cast<size_t>(need) * AudioMixer::kChannels, 0.0f);
    Process(scratch_.data(), need);
    for (float& s : scratch_) s = std::clamp(s, -1.0f, 1.0f);
    device_->Queue(scratch_.data(), need);
}

std::vector<float> AudioSystem::MixForTests(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(0, frames)) * AudioMixer::kChannels, 0.0f);
    Process(out.data(), frames);
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

AudioListener* AudioSystem::listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

// A zero gain only silences the source; Process still renders it, so its position keeps advancing
// while muted or unheard.
StereoGain AudioSystem::GainOf(AudioSource& source, const AudioListener* ear) const {
    if (!ear || source.mute) return {};
    const float volume = std::clamp(source.volume, 0.0f, 1.0f) * AudioListener::volume();
    if (volume <= 0.0f) return {};
    const Transform& at = ear->transform();
    return AudioMixer::Spatial(source.transform().position(), at.position(), at.right(), source.spatialBlend,
                               source.minDistance, source.maxDistance, source.rolloffMode) *
           volume;
}

void AudioSystem::Process(float* out, double frames) {
    const AudioListener* ear = listener();
    bool anyPlaying = false;
    for (AudioSource* source : sources_.items()) {
        AudioSource& s = *source;
        if (AudioListener::pause && !s.ignoreListenerPause) continue;  // frozen
        const StereoGain gain = out ? GainOf(s, ear) : StereoGain{};
        auto run = [&](AudioVoice& v, bool loop, float scale) {
            if (!v.playing || v.paused) return;
            anyPlaying = true;
            if (out) mixer_.Render(v, s.pitch, loop, gain * scale, out, static_cast<int>(frames));
            else mixer_.Advance(v, s.pitch, loop, frames);
        };
        run(s.voice(), s.loop, 1.0f);
        auto& shots = s.oneShots();
        for (AudioVoice& v : shots) run(v, false, v.volumeScale);
        // Removal waits until the loop over shots is done, as erasing inside it would invalidate
        // the iteration. Paused shots still count as playing and stay.
        shots.erase(std::remove_if(shots.begin(), shots.end(), [](const AudioVoice& v) { return !v.playing; }),
                    shots.end());
    }
    if (anyPlaying && !ear && !warnedNoListener_) {
        Log::Warning("No enabled AudioListener in the scene: sound plays but is not heard");
        warnedNoListener_ = true;
    }
}

void AudioSystem::Register(AudioSource& source) {
    sources_.Add(&source);
}

void AudioSystem::Unregister(AudioSource& source) { sources_.Remove(&source); }

void AudioSystem::Register(AudioListener& l) {
    // Erasing first prevents duplicates and moves a listener that registers again to the back,
    // where listener() looks.
    std::erase(listeners_, &l);
    listeners_.push_back(&l);
    warnedNoListener_ = false;
}

void AudioSystem::Unregister(AudioListener& l) { std::erase(listeners_, &l); }

}  // namespace engine
