/*
 * Looks up the tagged vehicle and holds references to it, its body and its controller. Find has to
 * run first: world() and the fallback in Object() dereference own_.
 */
#include "game/run/RunVehicle.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/setup/Tags.h"
#include "game/setup/VehicleController.h"

using namespace engine;

void RunVehicle::Find(SceneObject& own) {
    own_ = &own;
    player_ = own.world()->FindWithTag(Tag::Player);
    body_ = player_ ? player_->GetComponent<RigidBody>() : nullptr;
}

void RunVehicle::FindController() { controller_ = player_ ? player_->GetComponent<VehicleController>() : nullptr; }

void RunVehicle::FollowReplacement() {
    // Only the controller changes; without a tagged object the earlier reference stays.
    if (SceneObject* replacement = world().FindWithTag(Tag::Player)) controller_ = replacement->GetComponent<VehicleController>();
}

RigidBody* RunVehicle::Body() const { return body_.Get(); }

VehicleController* RunVehicle::Controller() const { return controller_.Get(); }
