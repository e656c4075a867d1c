#pragma once
// HighwayListener: told what happens on the highway that the run does not see. The highway
// world tells every component of the scene that is also a HighwayListener (on an active
// object), when it happens.

#include "engine/scene/World.h"

class HighwayListener {
public:
    virtual ~HighwayListener() = default;

    /// An oil slick started a skid of the player's car while none was running.
    virtual void OnOilSkid() {}

    /// Calls `tell` on every listener of the world.
    template <typename F>
    static void TellAll(engine::World& world, F&& tell) {
        for (HighwayListener* listener : world.FindObjectsOfType<HighwayListener>()) tell(*listener);
    }
};
