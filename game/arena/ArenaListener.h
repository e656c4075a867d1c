#pragma once
// ArenaListener: told what happens in the arena match, when it happens. The match tells every
// component of the scene that is also an ArenaListener (on an active object); the headless
// reporter (game/observer) listens.

#include "engine/scene/World.h"

#include <string>

class ArenaListener {
public:
    virtual ~ArenaListener() = default;

    /// The intro ended (or was skipped): controls, cameras and AI cars on. Told at every reveal.
    virtual void OnMatchRevealed() {}
    /// An AI car entered a dead zone and is out.
    virtual void OnOpponentEliminated(const std::string& /*aiName*/, int /*aiIndex*/) {}
    /// The player left the win panel: "MAIN MENU", "PLAY AGAIN" or "back key" (ArenaWinPanel).
    virtual void OnWinPanelLeft(const std::string& /*choice*/) {}

    /// Calls `tell` on every listener of the world.
    template <typename F>
    static void TellAll(engine::World& world, F&& tell) {
        for (ArenaListener* listener : world.FindObjectsOfType<ArenaListener>()) tell(*listener);
    }
};
