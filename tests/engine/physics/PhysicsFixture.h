#pragma once
// Shared fixture of the physics tests: a headless world with real Bullet, a floor, small
// builders (boxes, a four-wheeled car) and a contact recorder.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

constexpr float kStep = 0.02f;

class PhysicsScene : public ::testing::Test {
protected:
    test::TestWorld t;

    /// Runs physics steps (one per frame of 0.02 s).
    void Steps(int n) { t.Frames(n, kStep); }
    void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

    /// A static box whose top face is at y = topY.
    SceneObject* Floor(Vector3 size = {400, 1, 400}, float topY = 0.0f, Vector3 at = {}) {
        return StaticBox("Floor", {at.x, topY - size.y * 0.5f, at.z}, size);
    }
    SceneObject* StaticBox(const std::string& name, Vector3 position, Vector3 size, Quaternion rotation = {}) {
        SceneObject* o = t.world.CreateObject(name);
        o->transform().SetPositionAndRotation(position, rotation);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    /// A dynamic box (settings are applied at the next step).
    RigidBody* Box(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1}, float mass = 1.0f) {
        SceneObject* o = t.world.CreateObject(name);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->size = size;
        RigidBody* rb = o->AddComponent<RigidBody>();
        rb->mass = mass;
        return rb;
    }
};

/// A 1500 kg car: body box on the root, four wheel children (FL, FR, RL, RR).
struct Car {
    RigidBody* body = nullptr;
    std::vector<WheelCollider*> wheels;  ///< FL, FR, RL, RR
    SceneObject& object() const { return body->sceneObject(); }
    Transform& transform() const { return body->transform(); }
    float SpeedValue() const { return body->velocity().Magnitude() * 3.0f; }
    void Drive(float rearTorque) {
        wheels[2]->SetMotorTorque(rearTorque);
        wheels[3]->SetMotorTorque(rearTorque);
    }
    void Brake(float torque) {
        for (WheelCollider* w : wheels) w->SetBrakeTorque(torque);
    }
    void Steer(float degrees) {
        wheels[0]->SetSteerAngle(degrees);
        wheels[1]->SetSteerAngle(degrees);
    }
    void SidewaysStiffness(float s) {
        for (WheelCollider* w : wheels) w->sidewaysFriction.stiffness = s;
    }
};

inline Car MakeCar(World& world, Vector3 position, Quaternion rotation = {}, const std::string& name = "Car") {
    Car car;
    SceneObject* root = world.CreateObject(name);
    root->transform().SetPositionAndRotation(position, rotation);
    auto* box = root->AddComponent<BoxCollider>();
    box->size = {1.8f, 0.8f, 4.2f};
    box->center = {0.0f, 0.7f, 0.0f};
    car.body = root->AddComponent<RigidBody>();
    car.body->mass = 1500.0f;
    car.body->centerOfMass = {0.0f, 0.35f, 0.0f};
    const char* names[] = {"FL", "FR", "RL", "RR"};
    const Vector3 mounts[] = {{-0.8f, 0.3f, 1.4f}, {0.8f, 0.3f, 1.4f}, {-0.8f, 0.3f, -1.4f}, {0.8f, 0.3f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        SceneObject* w = world.CreateObject(names[i], &root->transform());
        w->transform().SetLocalPosition(mounts[i]);
        auto* wc = w->AddComponent<WheelCollider>();
        wc->radius = 0.35f;
        wc->suspensionDistance = 0.25f;
        wc->suspensionSpring = {70000.0f, 7000.0f, 0.5f};
        car.wheels.push_back(wc);
    }
    return car;
}

/// Records every contact callback of its object as "<Kind>:<other object name>".
class ContactLog : public Component {
    OVERTAKE_COMPONENT(ContactLog)
public:
    std::vector<std::string> lines;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& other) override { lines.push_back("Enter:" + other.sceneObject().name()); }
    void OnTriggerStay(Collider& other) override { lines.push_back("Stay:" + other.sceneObject().name()); }
    void OnTriggerExit(Collider& other) override { lines.push_back("Exit:" + other.sceneObject().name()); }
    void OnCollisionEnter(const Collision& c) override {
        lines.push_back("Hit:" + c.sceneObject->name());
        collisions.push_back(c);
    }
    /// The kinds of the lines in order with repeats collapsed ("Enter", "Stay", "Exit").
    std::vector<std::string> Phases() const {
        std::vector<std::string> out;
        for (const std::string& l : lines) {
            std::string kind = l.substr(0, l.find(':'));
            if (out.empty() || out.back() != kind) out.push_back(kind);
        }
        return out;
    }
};

}  // namespace physics_test
