#pragma once
// GhostCar: the ghost's car in the player's world — renderers only, copied from a vehicle
// template's mesh renderers (translucent, casting no shadows), on objects of the default layer
// with no tag: no colliders, bodies, sounds, lights or scripts, so nothing of the player's
// world (traffic, near-miss rays, triggers, the camera) sees it. It follows the recorded poses
// frame by frame.

#include "engine/scene/World.h"
#include "game/ghost/GhostRunner.h"

class GhostCar {
public:
    static constexpr float Alpha = 0.4f;  ///< opacity of the ghost's surfaces

    /// Builds the ghost of `carTemplate` in `world`, hidden until the first Place.
    void Build(engine::World& world, const engine::SceneObject& carTemplate);
    /// Puts the ghost at the pose; shows it.
    void Place(const GhostRunner::Pose& pose);
    void Remove();
    engine::SceneObject* root() const { return root_.Get(); }

private:
    engine::Ref<engine::SceneObject> root_;
};
