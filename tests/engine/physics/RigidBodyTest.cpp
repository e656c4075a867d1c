// Rigid bodies on real Bullet: falling and resting, axis locks, force modes, teleports,
// kinematic motion and continuous collision detection.

#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// Adds nothing of its own: the tests live on the inherited helpers such as Floor, Box, Steps and
// Seconds, and gtest builds a fresh fixture object for each test.
class RigidBodyTest : public PhysicsScene {};

TEST_F(RigidBodyTest, BoxFallsAndComesToRestOnTheFloor) {
    Floor();
    RigidBody* box = Box("Crate", {0, 5, 0});
    // The centre drops 4.5 m to its rest height of 0.5, which takes sqrt(2 × 4.5 / 9.81) ≈ 0.96 s,
    // so about two seconds remain for settling.
    Seconds(3.0f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.01f);
    EXPECT_LT(box->velocity().Magnitude(), 0.01f);
    // Creep is measured from the settled pose and not from 0.5, so a small constant resting offset
    // passes while slow drift does not.
    Vector3 rested = box->transform().position();
    Seconds(5.0f);
    EXPECT_LT(Vector3::Distance(box->transform().position(), rested), 1e-3f) << "no creep at rest";
    EXPECT_TRUE(box->IsSleeping());
}

TEST_F(RigidBodyTest, Constraint118MovesOnlyAlongZAndKeepsItsRotation) {
    Floor();
    RigidBody* car = Box("Traffic", {2, 3, 0}, {1.8f, 1.4f, 4.2f}, 1200.0f);
    Quaternion start = Quaternion::Euler(0, 30, 0);
    car->transform().SetRotation(start);
    car->constraints = 118;
    // Both velocities have parts along locked directions, and the force and torque below push on
    // locked ones too. Only the 5 m/s along z may survive.
    car->SetVelocity({3, 2, 5});
    car->SetAngularVelocity({1, 2, 3});
    Steps(1);
    car->AddForce({50000, 0, 0});
    car->AddTorque({0, 90000, 0});
    Seconds(1.0f);
    Vector3 p = car->transform().position();
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 3.0f) << "gravity does not act on a frozen axis";
    // 1.02 s is the single step of 0.02 s plus the second after it, so z should be about 5.1. The
    // tolerance leaves room for small losses.
    EXPECT_NEAR(p.z, 5.0f * 1.02f, 0.05f);
    EXPECT_LT(Quaternion::Angle(car->transform().rotation(), start), 1e-3f);
    EXPECT_EQ(car->angularVelocity(), Vector3::Zero());
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float linear;   ///< velocity change from a push of 4 (m/s) after one step
    float angular;  ///< spin change from a twist of 0.5 (rad/s); I = 2 kg × 1 m² / 6
};

TEST_F(RigidBodyTest, ForceModesOnATwoKilogramBody) {
    // With a 0.02 s step the linear column gives 0.04, 0.08, 2 and 4 m/s. The angular one uses I =
    // 1/3 kg·m² and gives 0.03, 0.01, 1.5 and 0.5 rad/s.
    const ForceCase cases[] = {
        {"Force", ForceMode::Force, 4.0f / 2.0f * kStep, 0.5f / (2.0f / 6.0f) * kStep},  // N over one step
        {"Acceleration", ForceMode::Acceleration, 4.0f * kStep, 0.5f * kStep},          // mass ignored
        {"Impulse", ForceMode::Impulse, 4.0f / 2.0f, 0.5f / (2.0f / 6.0f)},             // N·s at once
        {"VelocityChange", ForceMode::VelocityChange, 4.0f, 0.5f},                       // m/s at once
    };
    float x = 0.0f;
    for (const ForceCase& c : cases) {
        RigidBody* body = Box(c.name, {x, 10, 0}, {1, 1, 1}, 2.0f);
        // Without gravity and angular drag, the push and the twist are what changes the velocities
        // compared below.
        body->useGravity = false;
        body->angularDrag = 0.0f;
        // Earlier bodies stay in the scene and drift along +x, but each case lasts two steps. The
        // impulse body at 2 m/s gets only about 0.12 m closer to its neighbour 5 m away.
        x += 5.0f;
        Steps(1);
        body->AddForce({4, 0, 0}, c.mode);
        body->AddTorque({0, 0.5f, 0}, c.mode);
        // Exactly one step: the kStep factor in the Force and Acceleration rows holds for a push
        // that lasts a single step, and a second one would add coasting time under drag.
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.linear, 1e-4f) << c.name;
        EXPECT_NEAR(body->angularVelocity().y, c.angular, 1e-3f) << c.name;
    }
}

TEST_F(RigidBodyTest, ForceAtPositionAndRelativeForce) {
    RigidBody* body = Box("Body", {0, 10, 0}, {1, 1, 1}, 2.0f);
    body->useGravity = false;
    body->angularDrag = 0.0f;
    body->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // own +z is world +x
    Steps(1);
    body->AddRelativeForce({0, 0, 2}, ForceMode::VelocityChange);
    // No step runs between the call and this check, so an instantaneous mode has to show in the
    // velocity at once.
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);
    // An impulse of 1 N·s along +z at 0.5 m to the +x side: spin -0.5 / I about y.
    body->AddForceAtPosition({0, 0, 1}, body->worldCenterOfMass() + Vector3{0.5f, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().z, 0.5f, 1e-5f);
    // The lever (0.5, 0, 0) crossed with the impulse (0, 0, 1) gives (0, -0.5, 0), hence -1.5
    // rad/s. A cube has the same inertia about every axis through its centre, so the 90° turn does
    // not change the figure.
    EXPECT_NEAR(body->angularVelocity().y, -0.5f / (2.0f / 6.0f), 1e-3f);
}

TEST_F(RigidBodyTest, TransformMovedByCodeTeleportsTheBodyAndKeepsItsVelocity) {
    RigidBody* body = Box("Body", {0, 10, 0});
    body->useGravity = false;
    body->SetVelocity({0, 0, 1});
    Steps(5);
    body->transform().SetPosition({100, 10, 50});
    Steps(1);
    EXPECT_NEAR(body->transform().position().x, 100.0f, 1e-4f);
    // The 0.1 m travelled in the first five steps is discarded. The body continues from the new z
    // of 50 and adds one step at 1 m/s: 50.02.
    EXPECT_NEAR(body->transform().position().z, 50.0f + kStep, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-5f);
}

TEST_F(RigidBodyTest, CenterOfMassIsWhereTheFieldSays) {
    RigidBody* body = Box("Body", {0, 10, 0}, {2, 2, 2}, 10.0f);
    body->centerOfMass = {0, -0.5f, 0};
    body->useGravity = false;
    Steps(1);
    EXPECT_NEAR(body->worldCenterOfMass().y, 9.5f, 1e-5f);
    // Turning about the centre of mass moves the object's origin around it.
    body->SetAngularVelocity({0, 0, Mathf::PI});
    Seconds(1.0f);
    // Half a turn takes the origin from 0.5 m above the centre of mass to 0.5 m below it, 10 to 9.
    // Height changes slowly near the bottom, so the tolerance allows the turn to be about 16° off.
    EXPECT_NEAR(body->transform().position().y, 9.0f, 0.02f);
}

TEST_F(RigidBodyTest, KinematicBodyMovesByCodeAndPushesDynamicOnes) {
    Floor();
    RigidBody* pusher = Box("Pusher", {-3, 1, 0}, {1, 2, 3});
    pusher->isKinematic = true;
    RigidBody* crate = Box("Crate", {0, 0.5f, 0});
    Seconds(0.5f);
    for (int i = 0; i < 100; ++i) {
        // Each target builds on the pose reached by the previous step, so the moves add up only if
        // every step completes its own: 100 × 0.04 m takes the pusher from -3 to 1, at 2 m/s.
        pusher->MovePosition(pusher->position() + Vector3{0.04f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-3f);
    EXPECT_GT(crate->transform().position().x, 1.4f) << "pushed ahead of the kinematic body";
}

struct TunnelCase {
    const char* name;
    CollisionDetectionMode mode;
    bool sphere;      ///< a 0.2 m ball instead of a car-sized box
    bool passes;      ///< ends up beyond the wall
};

TEST_F(RigidBodyTest, FastBodiesAtSpeedValue300AndThinWalls) {
    const TunnelCase cases[] = {
        {"discrete ball tunnels (why the mode exists)", CollisionDetectionMode::Discrete, true, true},
        {"continuous ball stops", CollisionDetectionMode::Continuous, true, false},
        {"continuous car body stops", CollisionDetectionMode::Continuous, false, false},
    };
    float x = 0.0f;
    for (const TunnelCase& c : cases) {
        // The ball's centre lands on z = 30 and then 32, while the wall fills 30.75 to 31.25. With
        // a radius of 0.2 it reaches 30.2 before and starts at 31.8 after, so no step ends in
        // contact.
        StaticBox("Wall", {x, 0, 31}, {4, 4, 0.5f});  // between two of the ball's 2 m steps
        SceneObject* o = t.world.CreateObject(c.name);
        o->transform().SetPosition({x, 0, 0});
        if (c.sphere) o->AddComponent<SphereCollider>()->radius = 0.2f;
        else o->AddComponent<BoxCollider>()->size = {1.8f, 1.4f, 4.2f};
        RigidBody* rb = o->AddComponent<RigidBody>();
        rb->mass = 1500.0f;
        rb->useGravity = false;
        rb->collisionDetectionMode = c.mode;
        rb->SetVelocity({0, 0, 100.0f});  // speed value 300
        // Every case gets its own lane. Walls are 4 m wide and 10 m apart, so bodies left over
        // from earlier cases stay clear of the next one.
        x += 10.0f;
        Seconds(1.0f);
        EXPECT_EQ(o->transform().position().z > 31.0f, c.passes) << c.name << " at z " << o->transform().position().z;
    }
}

TEST_F(RigidBodyTest, ContinuousCarDoesNotPassThroughATrafficCar) {
    Floor();
    RigidBody* traffic = Box("Traffic", {0, 0.7f, 40}, {1.8f, 1.4f, 4.2f}, 1200.0f);
    traffic->constraints = 118;
    RigidBody* car = Box("Player", {0, 0.72f, 0}, {1.8f, 1.4f, 4.2f}, 1500.0f);
    car->collisionDetectionMode = CollisionDetectionMode::Continuous;
    car->SetVelocity({0, 0, 100.0f});
    Seconds(1.0f);
    // Compared with the traffic car's current position, since that car is moving too. The noses
    // meet after 35.8 m, about 0.36 s into the run.
    EXPECT_LT(car->transform().position().z, traffic->transform().position().z);
    EXPECT_GT(traffic->velocity().z, 10.0f) << "the hit pushed the traffic car along its lane";
}

}  // namespace

namespace {

TEST_F(RigidBodyTest, InterpolatedBodyShowsABlendBetweenSteps) {
    RigidBody* body = Box("Body", {0, 10, 0});
    body->useGravity = false;
    body->interpolation = RigidbodyInterpolation::Interpolate;
    body->SetVelocity({0, 0, 1});
    // A blend needs two different poses: after two steps they are z = 0.02 and 0.04.
    Steps(2);
    float atStep = body->position().z;  // the simulation's pose
    t.world.Step(kStep * 0.5f);         // half a step: no physics step, the frame shows a blend
    EXPECT_NEAR(body->position().z, atStep, 1e-6f);
    // Halfway between the last two steps, 0.03, so the shown pose trails the simulated one by half
    // a step.
    EXPECT_NEAR(body->transform().position().z, atStep - kStep * 0.5f, 2e-3f);
    t.world.Step(kStep * 0.5f);  // the next step runs from the true pose, not the shown one
    // The two halves add up to one step, giving 0.06. Code that moves a transform teleports the
    // body, so the blended pose must not be mistaken for such a move: that would give 0.05.
    EXPECT_NEAR(body->position().z, atStep + kStep, 1e-5f);
}

}  // namespace

namespace {

TEST_F(RigidBodyTest, BodyWithoutCollidersFallsFreelyAndTouchesNothing) {
    Floor();
    SceneObject* o = t.world.CreateObject("Bare");
    o->transform().SetPosition({0, 10, 0});
    RigidBody* rb = o->AddComponent<RigidBody>();
    Seconds(1.0f);
    // The tolerance covers stepwise integration, which updates velocity before position and so
    // falls about 0.1 m further in a second than the formula.
    EXPECT_NEAR(rb->transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
    Seconds(1.0f);
    EXPECT_LT(rb->transform().position().y, -5.0f) << "nothing to stand on";
    EXPECT_FALSE(Physics::Raycast({0, 20, 0}, Vector3::Down(), 15.0f)) << "rays pass through it";
}

}  // namespace
