/*
 * Stores the control mode a button stands for and shows which mode is chosen. Buttons do not know
 * of each other: Check writes the shared setting, and Update on each button reads it back every
 * frame, so the other one changes its picture without being told.
 */
#include "game/vehicles/ControllerType.h"

#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/World.h"
#include "game/setup/MessageNames.h"
#include "game/setup/Tags.h"

using namespace engine;

OVERTAKE_ENUM_NAMES(ControllerType::controllerType, {{"keypad", 0}, {"accelerometer", 1}})

void ControllerType::Reflect(TypeBuilder<ControllerType>& t) {
    t.Field("_controllerType", &ControllerType::_controllerType).Field("enabledTexture", &ControllerType::enabledTexture);
    // Registers the name through which a button's onClick reaches the method.
    t.Message("Check", &ControllerType::Check);
}

OVERTAKE_REGISTER_COMPONENT(ControllerType)

void ControllerType::Awake() {
    sprite = GetComponent<Image>();
    // Taken before Update can swap the picture, or the highlighted one would be remembered as the
    // default.
    if (sprite) defaultTexture = sprite->sprite;
}

void ControllerType::Check() {
    const bool tilt = _controllerType == accelerometer;
    SettingsStore::Main().SetInt(kKey, tilt ? 1 : 0);
    if (SceneManager::GetActiveScene().name == "MainMenu") return;
    if (SceneObject* player = sceneObject().world()->FindWithTag(Tag::Player))
        engine::SendMessage(*player, tilt ? MessageName::EnableAccelerometer : MessageName::DisableAccelerometer, {}, Require::None);
}

void ControllerType::Update() {
    Image* image = sprite.Get();
    if (!image) return;
    const bool chosen = SettingsStore::Main().GetInt(kKey) == static_cast<int>(_controllerType);
    Sprite* wanted = chosen ? enabledTexture.Get() : defaultTexture.Get();
    // Sets the sprite only when it differs, not every frame.
    if (image->sprite.Get() != wanted) image->SetSprite(wanted);
}
