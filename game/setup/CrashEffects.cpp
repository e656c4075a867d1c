/*
 * Swaps a front wheel for a free rigid body and decides which collisions are loud enough to sound.
 * Each break switches off the collider, copies the model, hides the original and launches the copy
 * with the car's motion.
 */
#include "game/setup/CrashEffects.h"

#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/setup/CarWheels.h"

using namespace engine;

namespace {
constexpr float kCrashSpeed = 5.0f;       // m/s of relative speed that sounds a crash
constexpr float kWheelPush = 100.0f;      // m/s² sideways on a broken-off wheel
constexpr float kBrokenWheelMass = 20.0f; // kg
}  // namespace

void CrashEffects::BreakOffFrontWheels(Component& car, const CarWheels& wheels, RigidBody* body) {
    auto breakOff = [&](const Ref<WheelCollider>& collider, const Ref<Transform>& model, float side) {
        WheelCollider* w = collider.Get();
        // The collider object's own active flag serves as the record, so a repeated call makes no
        // second loose wheel.
        if (!w || !w->sceneObject().activeSelf()) return;  // already broken off
        w->sceneObject().SetActive(false);
        BreakOffWheel(car, model.Get(), side, body);
    };
    breakOff(wheels.FrontLeftWheelCollider, wheels.FrontLeftWheelTransform, -1.0f);
    breakOff(wheels.FrontRightWheelCollider, wheels.FrontRightWheelTransform, 1.0f);
}

void CrashEffects::BreakOffWheel(Component& car, Transform* model, float side, RigidBody* carBody) {
    World* world = car.sceneObject().world();
    if (!model || !world) return;
    const Vector3 position = model->position();
    const Quaternion rotation = model->rotation();
    // The copy is created without a parent, so it takes the model's whole world scale as its local
    // scale to keep its size.
    const Vector3 scale = model->lossyScale();
    SceneObject* copy = world->Instantiate(model->sceneObject(), position, rotation);
    model->sceneObject().SetActive(false);
    // Build the loose wheel while it is inactive, so its body starts with its final shape.
    copy->SetActive(false);
    copy->transform().SetLocalScale(scale);
    auto* shape = copy->AddComponent<MeshCollider>();
    shape->convex = true;
    if (auto* renderer = copy->GetComponent<MeshRenderer>(); renderer && renderer->mesh) {
        std::vector<Vector3>& points = shape->points.Edit();
        for (const MeshVertex& v : renderer->mesh->vertices) points.push_back(v.position);
    }
    // Without mesh vertices the collider falls back to a sphere shape.
    if (shape->points->empty()) shape->mesh = "Sphere";
    auto* body = copy->AddComponent<RigidBody>();
    body->mass = kBrokenWheelMass;
    copy->SetActive(true);
    // The velocity at the wheel's own point includes the car's spin, not just its forward motion.
    if (carBody) body->SetVelocity(carBody->GetPointVelocity(position));
    // Side is -1 for the left wheel and 1 for the right; as an acceleration, the push does not
    // depend on the wheel's mass.
    body->AddRelativeForce(Vector3::Right() * (kWheelPush * side), ForceMode::Acceleration);
}

bool CrashEffects::SoundsCrash(const Collision& collision, const Transform& car) {
    // Exactly 5 m/s is still silent.
    if (collision.relativeVelocity.Magnitude() <= kCrashSpeed) return false;
    const Transform* parent = car.parent();
    return !(parent && collision.sceneObject == &parent->sceneObject());
}
