#pragma once
// ArenaWinPanel (on the arena's prize display, shown by MagicBox once the box is collected):
// the way out of a won match. Its MAIN MENU and PLAY AGAIN buttons, and the back key (Escape)
// while it shows, load the main menu or the arena again through the gameplay HUD's MainMenu
// and RestartScene (which also ask for the ads); the match's listeners are told which way the
// player left. The game is frozen (time scale 0) by then: buttons and keys still work.

#include "engine/scene/Component.h"

class ArenaWinPanel : public engine::Component {
    OVERTAKE_COMPONENT(ArenaWinPanel)
public:
    /// Choices as told to the listeners.
    static constexpr const char* MainMenuChoice = "MAIN MENU";
    static constexpr const char* PlayAgainChoice = "PLAY AGAIN";
    static constexpr const char* BackKeyChoice = "back key";

    void MainMenu();
    void PlayAgain();

    void Update() override;

private:
    /// Tells the listeners; false when the panel was already left (one scene load per win).
    bool Leave(const char* choice);

    bool left_ = false;  ///< run-time state: a choice was made
};
