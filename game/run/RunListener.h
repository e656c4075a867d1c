#pragma once
// RunListener: told what happens in the player's run, when it happens. The run tells every
// component of the scene that is also a RunListener (on an active object, in the world's
// component order); it does not know who listens. The headless reporters (game/observer)
// listen; so can anything above the run that must react to its events.

#include "engine/scene/World.h"
#include "game/setup/Pickups.h"

#include <string>

class RunListener {
public:
    virtual ~RunListener() = default;

    /// How a run ended.
    enum class EndCause { energyEmpty, crash, deadZone, win, other };
    struct RunEnd {
        EndCause cause = EndCause::other;
        std::string hitCar;  ///< crash: the name of the traffic car hit
    };

    /// A pickup was collected (it has just been switched off).
    virtual void OnPickupCollected(PickupKind) {}
    /// The run's end sequence started (once per run).
    virtual void OnRunEnded(const RunEnd&) {}
    /// The results screen of a lost run came up.
    virtual void OnResultsShown() {}

    /// Calls `tell` on every listener of the world.
    template <typename F>
    static void TellAll(engine::World& world, F&& tell) {
        for (RunListener* listener : world.FindObjectsOfType<RunListener>()) tell(*listener);
    }
};
