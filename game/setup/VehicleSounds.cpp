/*
 * Builds a vehicle's audio sources as child objects and picks how engines and crashes sound.
 * PlayOnce is Create plus playback and timed removal, while AttachEngine puts a synthesised
 * generator on an existing source, choosing its voicing by the number that ends the clip's name.
 */
#include "game/setup/VehicleSounds.h"

#include "game/setup/GameRules.h"
#include "engine/core/Mathf.h"
#include "engine/scene/World.h"

using namespace engine;

namespace VehicleSounds {

AudioSource* Create(Component& owner, const std::string& name, AudioClip* clip, float minDistance, float volume,
                    bool loop) {
    World* world = owner.sceneObject().world();
    if (!world) return nullptr;
    SceneObject* o = world->CreateObject(name, &owner.transform());
    auto* source = o->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    source->volume = volume;
    source->loop = loop;
    source->spatialBlend = 1.0f;
    source->minDistance = minDistance;
    return source;
}

AudioSource* PlayOnce(Component& owner, const std::string& name, AudioClip* clip, float minDistance, float volume) {
    if (!clip) return nullptr;
    AudioSource* source = Create(owner, name, clip, minDistance, volume, false);
    if (!source) return nullptr;
    source->Play();
    // The whole child object goes, not just the source, so callers must not keep the returned
    // pointer past the clip's end.
    Destroy(&source->sceneObject(), GameRules::WaitForRealSeconds(clip->length()));
    return source;
}

namespace {

/// The number at the end of a clip name (1 without one).
int Variant(const std::string& name) {
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    // At most two digits are read, so "EngineLoop12" gives 12 but a longer number falls back to 1.
    // A trailing 0 is raised to 1, which keeps the table index from going negative.
    if (digits == name.size() || name.size() - digits > 2) return 1;
    return Mathf::Max(1, std::stoi(name.substr(digits)));
}

}  // namespace

std::shared_ptr<EngineSoundGenerator> AttachEngine(AudioSource* source, float maxRpm) {
    if (!source) return nullptr;
    // Exhaust, body, valve train and intake resonances (Hz) and drive of each engine model:
    // small engines sit high and clean, big ones low and gritty.
    static const EngineVoicing kModels[] = {
        {130.0f, 400.0f, 1250.0f, 1900.0f, 1.5f, 1}, {115.0f, 360.0f, 1100.0f, 1700.0f, 1.8f, 2},
        {150.0f, 470.0f, 1400.0f, 2100.0f, 1.6f, 3}, {100.0f, 330.0f, 1000.0f, 1500.0f, 2.2f, 4},
        {95.0f, 300.0f, 950.0f, 1400.0f, 2.4f, 5},   {105.0f, 340.0f, 1050.0f, 1600.0f, 2.0f, 6},
        {160.0f, 520.0f, 1600.0f, 2300.0f, 2.6f, 7},
    };
    const int model = source->clip ? Variant(source->clip->name()) : 1;
    // Variants past the table wrap round: 8 uses the first row again. The row is copied, so the
    // drive increase below never alters the shared table.
    EngineVoicing voicing = kModels[(model - 1) % 7];
    if (maxRpm >= 6500.0f) voicing.drive += 0.3f;  // the fast cars' engines are pushed harder
    auto generator = std::make_shared<EngineSoundGenerator>(voicing);
    source->generator = generator;
    return generator;
}

int CrashClipIndex(int count, float impactSpeed) {
    if (count <= 0) return -1;
    const int weight = impactSpeed < 9.0f ? 0 : (impactSpeed < 16.0f ? 1 : 2);
    // With two clips, an impact at 20 m/s has weight 2 and is capped to index 1.
    return Mathf::Min(weight, count - 1);
}

// An impact at 12.5 m/s is halfway, giving 0.725.
float CrashVolume(float impactSpeed) { return Mathf::Lerp(0.45f, 1.0f, (impactSpeed - 5.0f) / 15.0f); }

}  // namespace VehicleSounds
