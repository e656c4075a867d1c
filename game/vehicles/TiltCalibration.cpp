/*
 * Pauses the game behind a panel until the player sets a neutral tilt. Open saves the running time
 * scale before zeroing it, and SetNeutral puts it back after storing the reading. The three
 * methods are registered as messages, so they can be called by name.
 */
#include "game/vehicles/TiltCalibration.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/setup/MessageNames.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/Tags.h"
#include "game/setup/TiltInput.h"

using namespace engine;

void TiltCalibration::Reflect(TypeBuilder<TiltCalibration>& t) {
    t.Message("OfferIfNeeded", &TiltCalibration::OfferIfNeeded)
        .Message("Open", &TiltCalibration::Open)
        .Message("SetNeutral", &TiltCalibration::SetNeutral);
}

OVERTAKE_REGISTER_COMPONENT(TiltCalibration)

void TiltCalibration::OfferIfNeeded() {
    if (SettingsStore::Main().GetInt(SavedKey::ControllerType) == 1 && !TiltInput::HasNeutral()) Open();
}

void TiltCalibration::Open() {
    // A second Open would save the paused scale 0 as the one to resume, and the game would stay
    // frozen.
    if (sceneObject().activeSelf()) return;
    resumeTimeScale_ = Time::timeScale();
    Time::SetTimeScale(0.0f);
    transform().SetAsLastSibling();  // over the buttons a scene adds to its touch controls
    sceneObject().SetActive(true);
}

void TiltCalibration::SetNeutral() {
    const Vector3 g = Input::acceleration();
    TiltInput::StoreNeutral(g.x, g.y);
    if (SceneObject* player = sceneObject().world()->FindWithTag(Tag::Player))
        engine::SendMessage(*player, MessageName::ReloadTiltOptions, {}, Require::None);
    // With the panel already hidden the neutral is still stored, but the time scale is left alone.
    if (sceneObject().activeSelf()) {
        sceneObject().SetActive(false);
        Time::SetTimeScale(resumeTimeScale_);
    }
}
