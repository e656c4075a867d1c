/*
 * Registers the listener with its world's AudioSystem while enabled and removes it when disabled;
 * without a world or that system nothing happens. The volume is static, so one value, clamped to
 * 0..1, serves all listeners.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/data/Reflect.h"

#include <algorithm>

namespace engine {

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}
OVERTAKE_REGISTER_COMPONENT(AudioListener)

void AudioListener::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioListener::OnEnable() {
    if (World* w = sceneObject().world())
        if (auto* audio = w->GetSystem<AudioSystem>()) audio->Register(*this);
}

void AudioListener::OnDisable() {
    if (World* w = sceneObject().world())
        if (auto* audio = w->GetSystem<AudioSystem>()) audio->Unregister(*this);
}

}  // namespace engine
