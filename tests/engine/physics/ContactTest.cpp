// Trigger and collision callbacks: order, relative velocity, receivers, and callbacks that
// destroy or disable things while contacts are delivered.

#include "engine/data/Reflect.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

/// Switches off the object of the first trigger it enters (a pickup being collected).
class Collector : public Component {
    OVERTAKE_COMPONENT(Collector)
public:
    int collected = 0;
    void OnTriggerEnter(Collider& other) override {
        ++collected;
        other.sceneObject().SetActive(false);
    }
};
void Collector::Reflect(TypeBuilder<Collector>&) {}
OVERTAKE_REGISTER_COMPONENT(Collector)

/// Destroys its own object when hit, and disables the other collider.
class Fragile : public Component {
    OVERTAKE_COMPONENT(Fragile)
public:
    int hits = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++hits;
        c.collider->SetEnabled(false);
        sceneObject().world()->Destroy(&sceneObject());
    }
};
void Fragile::Reflect(TypeBuilder<Fragile>&) {}
OVERTAKE_REGISTER_COMPONENT(Fragile)

class ContactTest : public PhysicsScene {
protected:
    /// A trigger volume with a log on it.
    ContactLog* Volume(const std::string& name, Vector3 at, Vector3 size) {
        SceneObject* o = StaticBox(name, at, size);
        o->GetComponent<BoxCollider>()->isTrigger = true;
        return o->AddComponent<ContactLog>();
    }
    /// A weightless body moving at a fixed velocity.
    RigidBody* Mover(const std::string& name, Vector3 at, Vector3 velocity, Vector3 size = {1, 1, 1}) {
        RigidBody* rb = Box(name, at, size, 1000.0f);
        rb->useGravity = false;
        rb->drag = 0.0f;
        rb->SetVelocity(velocity);
        return rb;
    }
};

TEST_F(ContactTest, BodyDrivingThroughATriggerEntersStaysAndLeaves) {
    ContactLog* zone = Volume("Zone", {0, 0, 10}, {4, 4, 2});
    RigidBody* car = Mover("Car", {0, 0, 0}, {0, 0, 5});
    ContactLog* carLog = car->sceneObject().AddComponent<ContactLog>();
    Seconds(4.0f);
    EXPECT_EQ(zone->Phases(), (std::vector<std::string>{"Enter", "Stay", "Exit"}));
    EXPECT_EQ(carLog->Phases(), (std::vector<std::string>{"Enter", "Stay", "Exit"}));
    ASSERT_FALSE(zone->lines.empty());
    EXPECT_EQ(zone->lines.front(), "Enter:Car");
    EXPECT_EQ(carLog->lines.front(), "Enter:Zone");
    // Inside for (2 m + 1 m) / 5 m/s = 0.6 s: about 30 steps of Stay.
    long stays = std::count_if(zone->lines.begin(), zone->lines.end(), [](auto& l) { return l.rfind("Stay", 0) == 0; });
    EXPECT_NEAR(static_cast<double>(stays), 30.0, 2.0);
    // Nothing solid collided: the car went through.
    EXPECT_GT(car->transform().position().z, 15.0f);
    EXPECT_TRUE(carLog->collisions.empty());
}

TEST_F(ContactTest, TriggerOnAChildOfABodyReportsToTheChildAndTheBody) {
    ContactLog* zone = Volume("Zone", {0, 0, 5}, {4, 4, 2});
    RigidBody* car = Mover("Car", {0, 0, 0}, {0, 0, 5});
    SceneObject* sensor = t.world.CreateObject("Sensor", &car->transform());
    sensor->transform().SetLocalPosition({0, 0, 1});
    auto* box = sensor->AddComponent<BoxCollider>();
    box->isTrigger = true;
    ContactLog* sensorLog = sensor->AddComponent<ContactLog>();
    ContactLog* bodyLog = car->sceneObject().AddComponent<ContactLog>();
    Seconds(1.0f);
    // The car's solid box and its sensor both touch the zone; the body hears both pairs.
    EXPECT_EQ(std::count(sensorLog->lines.begin(), sensorLog->lines.end(), "Enter:Zone"), 1);
    EXPECT_EQ(std::count(bodyLog->lines.begin(), bodyLog->lines.end(), "Enter:Zone"), 2);
    EXPECT_EQ(std::count(zone->lines.begin(), zone->lines.end(), "Enter:Sensor"), 1);
    EXPECT_EQ(std::count(zone->lines.begin(), zone->lines.end(), "Enter:Car"), 1);
    EXPECT_EQ(box->attachedRigidbody(), car);
}

struct ClosingCase {
    float closingSpeed;  ///< m/s
    bool crash;          ///< relativeVelocity.SqrMagnitude() >= 25
};

TEST_F(ContactTest, CollisionBeginCarriesTheRelativeVelocityOfTheImpact) {
    const ClosingCase cases[] = {{4.9f, false}, {5.0f, true}, {12.0f, true}};
    float x = 0.0f;
    for (const ClosingCase& c : cases) {
        RigidBody* a = Mover("A", {x, 0, 0}, {0, 0, c.closingSpeed / 2});
        RigidBody* b = Mover("B", {x, 0, 3}, {0, 0, -c.closingSpeed / 2});
        ContactLog* la = a->sceneObject().AddComponent<ContactLog>();
        ContactLog* lb = b->sceneObject().AddComponent<ContactLog>();
        x += 10.0f;
        Seconds(1.0f);
        ASSERT_EQ(la->collisions.size(), 1u) << c.closingSpeed;
        ASSERT_EQ(lb->collisions.size(), 1u) << c.closingSpeed;
        const Collision& hit = la->collisions[0];
        EXPECT_EQ(hit.relativeVelocity.SqrMagnitude() >= 25.0f, c.crash) << c.closingSpeed;
        EXPECT_NEAR(hit.relativeVelocity.z, c.closingSpeed, 1e-4f);
        EXPECT_NEAR(lb->collisions[0].relativeVelocity.z, -c.closingSpeed, 1e-4f);
        EXPECT_EQ(hit.rigidbody, b);
        EXPECT_EQ(hit.sceneObject, &b->sceneObject());
        ASSERT_FALSE(hit.contacts.empty());
        EXPECT_LT(hit.contacts[0].normal.z, -0.9f) << "points from B towards A";
        EXPECT_EQ(hit.contacts[0].otherCollider, b->sceneObject().GetComponent<Collider>());
    }
}

TEST_F(ContactTest, RestingContactBeginsOnce) {
    Floor();
    RigidBody* box = Box("Crate", {0, 2, 0});
    ContactLog* log = box->sceneObject().AddComponent<ContactLog>();
    Seconds(4.0f);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"Hit:Floor"}));
    EXPECT_EQ(log->collisions[0].rigidbody, nullptr);
}

TEST_F(ContactTest, CollisionOnAChildColliderNamesTheBodysObject) {
    Floor();
    RigidBody* car = Box("Car", {0, 3, 0});
    SceneObject* bumper = t.world.CreateObject("Bumper", &car->transform());
    bumper->transform().SetLocalPosition({0, -1, 0});
    bumper->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
    ContactLog* floorLog = t.world.Find("Floor")->AddComponent<ContactLog>();
    Seconds(2.0f);
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    EXPECT_EQ(floorLog->collisions[0].sceneObject, &car->sceneObject());
    EXPECT_EQ(floorLog->collisions[0].collider->sceneObject().name(), "Bumper");
}

TEST_F(ContactTest, CallbacksThatDisableOrDestroyAreSafe) {
    // Two pickups entered in the same step by one collector: the first switches itself off
    // in its callback, the second is still collected; a pickup entered twice (two colliders of
    // one body) is collected once.
    Volume("Coin1", {0, 0, 3}, {1, 1, 1});
    Volume("Coin2", {0, 0, 3.2f}, {1, 1, 1});
    RigidBody* car = Mover("Car", {0, 0, 0}, {0, 0, 5});
    SceneObject* nose = t.world.CreateObject("Nose", &car->transform());
    nose->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
    Collector* collector = car->sceneObject().AddComponent<Collector>();
    // A fragile box destroys itself and disables what hit it.
    RigidBody* fragile = Box("Fragile", {5, 0, 3}, {1, 1, 1}, 1.0f);
    fragile->useGravity = false;
    fragile->sceneObject().AddComponent<Fragile>();
    RigidBody* rock = Mover("Rock", {5, 0, 0}, {0, 0, 5});
    Seconds(1.5f);
    EXPECT_EQ(collector->collected, 2);
    EXPECT_FALSE(t.world.Find("Coin1"));
    EXPECT_FALSE(t.world.Find("Coin2"));
    EXPECT_EQ(t.world.Find("Fragile"), nullptr);
    EXPECT_FALSE(rock->sceneObject().GetComponent<BoxCollider>()->enabled());
}

TEST_F(ContactTest, IgnoredLayersPassThroughAndTriggerNothing) {
    Floor();
    t.world.Find("Floor")->SetLayer(9);
    RigidBody* ghost = Box("Ghost", {0, 2, 0});
    ghost->sceneObject().SetLayer(8);
    ContactLog* log = ghost->sceneObject().AddComponent<ContactLog>();
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Seconds(1.0f);
    EXPECT_LT(ghost->transform().position().y, -1.0f) << "fell through the floor";
    EXPECT_TRUE(log->lines.empty());
    // Colliding again: the matrix change applies to objects already in the world.
    ghost->transform().SetPosition({0, 2, 0});
    ghost->SetVelocity({});
    Physics::IgnoreLayerCollision(8, 9, false);
    Seconds(2.0f);
    EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.02f);
}

}  // namespace
