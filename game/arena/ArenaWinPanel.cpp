/*
 * Takes the player out of a won match: both buttons and the Escape key go through Leave, which
 * accepts the first choice only, and the HUD is asked to change scene after the listeners have
 * heard it.
 */
#include "game/arena/ArenaWinPanel.h"

#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/arena/ArenaListener.h"
#include "game/run/MenuHandlerGameplay.h"

using namespace engine;

bool ArenaWinPanel::Leave(const char* choice) {
    if (left_) return false;
    // Set before the listeners are told, so a choice made from inside a listener is refused.
    left_ = true;
    ArenaListener::TellAll(*sceneObject().world(), [&](ArenaListener& l) { l.OnWinPanelLeft(choice); });
    return true;
}

void ArenaWinPanel::MainMenu() {
    if (!Leave(MainMenuChoice)) return;
    if (MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance()) hud->MainMenu();
}

void ArenaWinPanel::PlayAgain() {
    if (!Leave(PlayAgainChoice)) return;
    if (MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance()) hud->RestartScene();
}

void ArenaWinPanel::Update() {
    // The key is tested first because calling Leave already counts as leaving.
    if (!Input::GetKeyDown(KeyCode::Escape) || !Leave(BackKeyChoice)) return;
    if (MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance()) hud->MainMenu();
}

void ArenaWinPanel::Reflect(TypeBuilder<ArenaWinPanel>& t) {
    t.Message("MainMenu", &ArenaWinPanel::MainMenu);
    t.Message("PlayAgain", &ArenaWinPanel::PlayAgain);
}

OVERTAKE_REGISTER_COMPONENT(ArenaWinPanel)
