#pragma once
// RunVehicle: which vehicle a run is on — the object tagged "Player", its rigid body and (highway
// mode) its controller — with the run's own object standing in once the tagged one is gone.

#include "engine/scene/SceneObject.h"

namespace engine {
class RigidBody;
class World;
}  // namespace engine
class VehicleController;

class RunVehicle {
public:
    /// Finds the object tagged "Player" and its rigid body; own is the run's own object.
    void Find(engine::SceneObject& own);
    /// Takes the controller of the tagged object (highway mode).
    void FindController();
    /// Once the tagged object is gone: the controller of a new object tagged "Player", if any.
    void FollowReplacement();

    /// The tagged object while it exists, else the run's own object.
    engine::SceneObject& Object() const { return player_ ? *player_.Get() : *own_; }
    engine::SceneObject* Player() const { return player_.Get(); }
    engine::RigidBody* Body() const;
    VehicleController* Controller() const;
    /// The world of the run's own object.
    engine::World& world() const { return *own_->world(); }

private:
    engine::SceneObject* own_ = nullptr;  ///< the run's own object (it outlives the run)
    engine::Ref<engine::SceneObject> player_;
    engine::Ref<engine::RigidBody> body_;
    engine::Ref<VehicleController> controller_;
};
