/*
 * Keeps a two-state switch in one stored integer: Awake makes sure the key exists, Check flips it,
 * and IsOn reads it back when the base class updates the picture. No copy of the value is kept
 * here.
 */
#include "game/frontend/GraphicsLensFlares.h"

#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "game/setup/SavedKeys.h"

using engine::SettingsStore;

void GraphicsLensFlares::Awake() {
    SettingsStore& store = SettingsStore::Main();
    if (!store.HasKey(SavedKey::LensFlares)) store.SetInt(SavedKey::LensFlares, 0);
    // The base class takes the image and the off picture in this call, so it must not be dropped.
    GraphicsOptionButton::Awake();
}

void GraphicsLensFlares::Check() {
    SettingsStore& store = SettingsStore::Main();
    store.SetInt(SavedKey::LensFlares, store.GetInt(SavedKey::LensFlares) == 1 ? 0 : 1);
}

bool GraphicsLensFlares::IsOn() const { return SettingsStore::Main().GetInt(SavedKey::LensFlares) == 1; }

void GraphicsLensFlares::Reflect(engine::TypeBuilder<GraphicsLensFlares>& t) {
    ReflectPictures(t);
    t.Message("Check", &GraphicsLensFlares::Check);
}

OVERTAKE_REGISTER_COMPONENT(GraphicsLensFlares)
