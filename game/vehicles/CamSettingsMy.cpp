/*
 * Steps a chase camera through a fixed table of distance and height pairs and remembers the choice
 * in the settings store. Start finds the camera and settles the index, then applies it through
 * ChangeCamMode, which is also the last step of ChangeCamModeNow. CamMode is the state they share:
 * an index into kPresets, checked against the table's size before use.
 */
#include "game/vehicles/CamSettingsMy.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/Tags.h"
#include "game/setup/VehicleController.h"
#include "game/vehicles/VehicleCamera.h"

using namespace engine;

namespace {
struct Preset {
    float distance, height;  // metres
};
constexpr Preset kPresets[] = {{4.88f, 6.37f}, {4.0f, 3.8f}, {3.33f, 2.39f}, {3.13f, 1.57f}};
constexpr int kPresetCount = static_cast<int>(sizeof(kPresets) / sizeof(kPresets[0]));
// Its pair goes to ApplyPreset as the reference beside the chosen one; in mode 1 the two are
// equal.
constexpr int kDefaultMode = 1;
}  // namespace

void CamSettingsMy::Start() {
    World& world = *sceneObject().world();
    // The presets are a car's: beside a helicopter the camera button has nothing to do.
    if (SceneObject* player = world.FindWithTag(Tag::Player); player && !player->GetComponent<VehicleController>()) {
        sceneObject().SetActive(false);
        return;
    }
    // A camera set in the scene wins; the tag lookup only fills an empty field.
    if (!VCCam)
        if (SceneObject* camera = world.FindWithTag(Tag::MainCamera)) VCCam = camera->GetComponent<VehicleCamera>();
    SettingsStore& store = SettingsStore::Main();
    if (store.HasKey(SavedKey::CamMode)) {
        CamMode = store.GetInt(SavedKey::CamMode);
    } else {
        store.SetInt(SavedKey::CamMode, CamMode);
        store.Save();
    }
    if (!VCCam) Log::Warning("CamSettingsMy on ", sceneObject().Path(), ": VCCam is not set; the presets change no camera");
    ChangeCamMode();
}

void CamSettingsMy::ChangeCamModeNow() {
    CamMode = CamMode + 1;
    // From 3 the step gives 4, above the last index 3, so it wraps to 0; a stored 9 becomes 10 and
    // wraps as well.
    if (CamMode > kPresetCount - 1) CamMode = 0;
    ChangeCamMode();
}

void CamSettingsMy::ChangeCamMode() {
    if (CamMode >= 0 && CamMode < kPresetCount && VCCam) {
        VCCam->ApplyPreset(kPresets[CamMode].distance, kPresets[CamMode].height, kPresets[kDefaultMode].distance,
                           kPresets[kDefaultMode].height);
    }
    // Stored even when no preset was applied, so a missing camera does not lose the choice.
    SettingsStore::Main().SetInt(SavedKey::CamMode, CamMode);
}

void CamSettingsMy::Reflect(TypeBuilder<CamSettingsMy>& t) {
    t.Field("VCCam", &CamSettingsMy::VCCam)
        .Field("CamMode", &CamSettingsMy::CamMode)
        .Message("ChangeCamModeNow", &CamSettingsMy::ChangeCamModeNow)
        .Message("ChangeCamMode", &CamSettingsMy::ChangeCamMode);
}

OVERTAKE_REGISTER_COMPONENT(CamSettingsMy)
