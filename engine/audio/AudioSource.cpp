/*
 * Holds the playing state of one source: a main voice and a list of one-shots, which the
 * AudioSystem reads while mixing. The source registers with that system when enabled, or earlier
 * if asked to play first, and unregisters when disabled. A non-null system_ means registered, and
 * both places check it to avoid registering twice. Disabling marks sounding voices as held as well
 * as paused, which lets enabling tell them from voices paused by a call.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

// The numbers follow the declaration order in AudioMixer.h; reordering the enum alone would swap
// the two modes.
OVERTAKE_ENUM_NAMES(engine::AudioRolloffMode, {{"Logarithmic", 0}, {"Linear", 1}})

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("spatialBlend", &AudioSource::spatialBlend);
    t.Field("minDistance", &AudioSource::minDistance);
    t.Field("maxDistance", &AudioSource::maxDistance);
    t.Field("rolloffMode", &AudioSource::rolloffMode);
    t.Field("mute", &AudioSource::mute);
    t.Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    t.Message("Play", &AudioSource::Play);
    t.Message("Pause", &AudioSource::Pause);
    t.Message("UnPause", &AudioSource::UnPause);
    t.Message("Stop", &AudioSource::Stop);
}
OVERTAKE_REGISTER_COMPONENT(AudioSource)

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) {
        // A source can be asked to play before its own OnEnable ran (another component's
        // Awake during a scene load): register it now.
        if (!system_)
            if (World* w = sceneObject().world()) {
                system_ = w->GetSystem<AudioSystem>();
                if (system_) system_->Register(*this);
            }
        // Registration is no condition for playing: without a world or an AudioSystem the answer
        // is still true.
        return true;
    }
    Log::Warning("AudioSource on ", sceneObject().Path(), " is disabled or inactive: ", what, " ignored");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    // Passes both; when a generator is set, the mixer uses it ahead of the clip. One-shots already
    // sounding go on.
    voice_.Start(clip.Get(), generator);
}

void AudioSource::Pause() {
    // A held source paused by hand stays paused when it is enabled again.
    voice_.paused = voice_.playing;
    voice_.held = false;
    for (AudioVoice& v : oneShots_) v.paused = true, v.held = false;
}

void AudioSource::UnPause() {
    voice_.paused = false;
    for (AudioVoice& v : oneShots_) v.paused = false;
}

void AudioSource::Stop() {
    voice_.Stop();
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on ", sceneObject().Path(), ": PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // Each one-shot has a voice of its own, so the same clip can overlap itself and the main voice
    // keeps its position.
    AudioVoice v;
    v.Start(oneShot);
    v.volumeScale = volumeScale;
    oneShots_.push_back(std::move(v));
}

float AudioSource::time() const {
    // Asks the voice's clip, not the clip setting, which may have changed since Play. Position
    // counts clip frames: 24000 at 48000 Hz is 0.5 seconds.
    const AudioClip* c = voice_.clip.Get();
    if (!voice_.playing || !c) return 0.0f;
    return static_cast<float>(voice_.position / c->frequency());
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = voice_.clip.Get();
    if (!c) return;
    double pos = static_cast<double>(seconds < 0.0f ? 0.0f : seconds) * c->frequency();
    // A time at or past the end goes to the beginning, not the end: 2 seconds at 48000 Hz is frame
    // 96000, so a clip of 72000 frames starts over.
    voice_.position = pos < c->samples() ? pos : 0.0;
}

void AudioSource::OnEnable() {
    if (!system_)
        if (World* w = sceneObject().world()) {
            system_ = w->GetSystem<AudioSystem>();
            if (system_) system_->Register(*this);
        }
    // Must come before the playOnAwake test, or a held clip would restart from its beginning
    // instead of going on.
    if (Resume()) return;
    if (playOnAwake && clip) Play();
}

void AudioSource::Hold() {
    auto hold = [](AudioVoice& v) {
        // Voices already paused are not marked as held, so Resume does not touch them.
        if (v.playing && !v.paused) v.paused = v.held = true;
    };
    hold(voice_);
    for (AudioVoice& v : oneShots_) hold(v);
    // One-shots that have ended go now.
    std::erase_if(oneShots_, [](const AudioVoice& v) { return !v.playing; });
}

bool AudioSource::Resume() {
    auto resume = [](AudioVoice& v) {
        if (!v.held) return false;
        v.paused = v.held = false;
        return true;
    };
    // Only the main voice decides the answer. One-shots resume as well, but a source that held
    // nothing else may still start its clip through playOnAwake.
    const bool own = resume(voice_);
    for (AudioVoice& v : oneShots_) resume(v);
    return own;
}

void AudioSource::OnDisable() {
    Hold();
    if (system_) system_->Unregister(*this);
    // Cleared so that the next OnEnable registers again; a pointer left here would make it skip
    // that.
    system_ = nullptr;
}

}  // namespace engine
