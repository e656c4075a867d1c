/*
 * Draws a block with two promotion links in the scene with build index 0 and keeps a single
 * instance alive across scene loads. Awake decides which object stays, Start resets the flags and
 * reads the saved rating, and OnGUI draws once the scene, the dialogs and the modal pause all
 * allow it.
 */
#include "game/overlay/AdsControl.h"

#include "engine/app/ModalPause.h"
#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/GUI.h"
#include "game/overlay/ReferenceScaledGui.h"
#include "game/setup/SavedKeys.h"

using namespace engine;

void AdsControl::Awake() {
    World& world = World::Require();
    // The search finds this object too, so a count above 1 means another exists; the newcomer then
    // removes itself before touching _instance.
    if (world.FindObjectsOfType<AdsControl>(true).size() > 1) {
        world.Destroy(&sceneObject());
        return;
    }
    _instance = this;
    world.DontDestroyOnLoad(&sceneObject());
}

void AdsControl::OnDestroy() {
    // A duplicate removed in Awake also ends up here, and the check keeps it from clearing the
    // pointer to the surviving instance.
    if (_instance == this) _instance = nullptr;
}

void AdsControl::Start() {
    showtext = adavaialble = gameover = showoffer2 = false;
    SettingsStore& store = SettingsStore::Main();
    // Writes the default on the first start, so the key exists from then on.
    if (!store.HasKey(SavedKey::UserRated)) store.SetInt(SavedKey::UserRated, 0);
    userrated = store.GetInt(SavedKey::UserRated) != 0;
}

void AdsControl::OnGUI() {
    ReferenceScaledGui gui(originalWid, originalHeig);
    // Set before the early returns, so scale stays current even in frames that draw nothing.
    scale = gui.scale();
    GUI::SetDepth(-1);
    if (SceneManager::GetActiveScene().buildIndex != 0) return;
    // One active dialog is enough to hide the block; empty entries in the list are skipped.
    for (const auto& dialog : dialogs)
        if (dialog && dialog->activeInHierarchy()) return;
    // A full-screen ad or a dialog holds the game: the block (drawn over every canvas) gives way,
    // so nothing of it shows or takes a press through the overlay.
    if (ModalPause::Current().paused()) return;
    GUI::DrawTexture({8, 12, 1089, 441}, BGtexture.Get());
    if (!heading.empty()) GUI::Label({40, 50, 320, 347}, heading, headingStyle);
    // Rectangles are x, y, width and height: this button spans 375 to 692 across and the next 725
    // to 1042, both inside the background's 8 to 1097.
    if (GUI::Button({375, 50, 317, 347}, "", p1)) Platform::OpenURL(promotionLink1);
    if (GUI::Button({725, 51, 317, 347}, "", p2)) Platform::OpenURL(promotionLink2);
    // The names are labels over the (captionless) buttons, so a press still reaches them.
    GUI::Label({375, 50, 317, 347}, promotionName1, nameStyle);
    GUI::Label({725, 51, 317, 347}, promotionName2, nameStyle);
}

void AdsControl::Reflect(TypeBuilder<AdsControl>& t) {
    t.Field("p1", &AdsControl::p1);
    t.Field("p2", &AdsControl::p2);
    t.Field("originalWid", &AdsControl::originalWid);
    t.Field("originalHeig", &AdsControl::originalHeig);
    t.Field("BGtexture", &AdsControl::BGtexture);
    t.Field("promotionLink1", &AdsControl::promotionLink1);
    t.Field("promotionLink2", &AdsControl::promotionLink2);
    t.Field("heading", &AdsControl::heading);
    t.Field("headingStyle", &AdsControl::headingStyle);
    t.Field("promotionName1", &AdsControl::promotionName1);
    t.Field("promotionName2", &AdsControl::promotionName2);
    t.Field("nameStyle", &AdsControl::nameStyle);
    t.Field("dialogs", &AdsControl::dialogs);
    t.Message("showAds", &AdsControl::showAds);
}

OVERTAKE_REGISTER_COMPONENT(AdsControl)
