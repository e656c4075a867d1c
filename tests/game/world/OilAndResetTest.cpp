// The oil slick on a real player car towed over it (Car1's four wheel colliders and wheel
// marks), overlapping skids, a traffic car over the slick, and the scene reset trigger.

#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "game/setup/WheelMarks.h"
#include "game/world/Oil.h"
#include "game/world/SceneReset.h"
#include "tests/game/world/WorldFixture.h"

using namespace engine;

namespace worldtest {
namespace {

/// Records when a collider of the player's car enters the slick it sits on.
class OilEntryRecorder : public Component {
    OVERTAKE_COMPONENT(OilEntryRecorder)
public:
    std::vector<double> entries;
    void OnTriggerEnter(Collider& other) override {
        if (other.sceneObject().layer() == LayerMask::NameToLayer("Vehicle")) entries.push_back(Time::timeAsDouble());
    }
};
void OilEntryRecorder::Reflect(TypeBuilder<OilEntryRecorder>&) {}
OVERTAKE_REGISTER_COMPONENT(OilEntryRecorder)

class OilTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddRoad();
        TemplateRef car1 = Resources::Load("PlayerVehicles/Car1");
        ASSERT_TRUE(car1);
        car = world().Instantiate(*car1, {0.0f, 0.1f, 0.0f}, Quaternion::Identity());
        body = car->GetComponent<RigidBody>();
        wheels = car->GetComponentsInChildren<WheelCollider>();
        ASSERT_EQ(wheels.size(), 4u);
        Frames(10);  // settled on its wheels
        grip = wheels[0]->sidewaysFriction.stiffness;
    }
    OilEntryRecorder* AddSlick(float z) {
        SceneObject* slick = world().Instantiate(*Resources::Load("Road/OilSlick"), {0.0f, 1.0f, z}, Quaternion::Identity());
        return slick->AddComponent<OilEntryRecorder>();
    }
    /// Tows the car straight along +z at 10 m/s (its spin taken away, so that each of its
    /// colliders enters a slick once) for this many frames of 0.02 s.
    void Tow(int frames) {
        for (int i = 0; i < frames; ++i) {
            Vector3 v = body->velocity();
            body->SetVelocity({0.0f, v.y, 10.0f});
            body->SetAngularVelocity(Vector3::Zero());
            car->transform().SetRotation(Quaternion::Identity());
            Frames(1);
        }
    }
    void RunUntil(double t) { RunGameSeconds(t - Time::timeAsDouble()); }
    /// The sideways stiffness of every wheel, when they all agree (else -1).
    float Stiffness() const {
        float s = wheels[0]->sidewaysFriction.stiffness;
        for (WheelCollider* w : wheels)
            if (w->sidewaysFriction.stiffness != s) return -1.0f;
        return s;
    }
    bool OilMarks() const {
        for (WheelCollider* w : wheels)
            if (!w->GetComponent<WheelMarks>()->oilMarks) return false;
        return true;
    }

    SceneObject* car = nullptr;
    RigidBody* body = nullptr;
    std::vector<WheelCollider*> wheels;
    float grip = 0.0f;
};

// Every collider of the car that enters starts a skid; the car's colliders enter one after
// another, so the grip comes back 2 s after the last of them.
TEST_F(OilTest, ASkidLowersTheSidewaysGripForTwoSecondsAndPutsItBack) {
    OilEntryRecorder* slick = AddSlick(8.0f);
    const float forward = wheels[0]->forwardFriction.stiffness;
    for (int i = 0; i < 100 && slick->entries.empty(); ++i) {
        Vector3 v = body->velocity();
        body->SetVelocity({0.0f, v.y, 10.0f});
        Frames(1);
    }
    ASSERT_FALSE(slick->entries.empty()) << "the car reached the slick";
    EXPECT_FLOAT_EQ(Stiffness(), 0.25f);
    EXPECT_TRUE(OilMarks());
    EXPECT_NEAR(Vector3::Dot(body->angularVelocity(), car->transform().up()), body->maxAngularVelocity, 0.5f)
        << "yanked about its own up axis, as fast as the body may spin";
    Tow(60);  // on over it
    const double last = slick->entries.back();
    EXPECT_GE(slick->entries.size(), 2u);
    RunUntil(last + 1.95);
    EXPECT_FLOAT_EQ(Stiffness(), 0.25f) << "all through the skid";
    RunUntil(last + 2.05);
    EXPECT_FLOAT_EQ(Stiffness(), grip);
    EXPECT_FALSE(OilMarks());
    EXPECT_FLOAT_EQ(wheels[0]->forwardFriction.stiffness, forward) << "forward grip is never touched";
}

TEST_F(OilTest, ASecondSlickDuringASkidStillEndsWithTheGripFromBeforeTheFirst) {
    OilEntryRecorder* first = AddSlick(8.0f);
    OilEntryRecorder* second = AddSlick(18.0f);  // reached about one second into the first skid
    Tow(80);                                     // over both
    ASSERT_FALSE(first->entries.empty());
    ASSERT_FALSE(second->entries.empty());
    ASSERT_LT(first->entries.back() + 2.1, second->entries.back() + 2.0);
    RunUntil(first->entries.back() + 2.1);  // the first slick's skids are over, the second's run on
    EXPECT_FLOAT_EQ(Stiffness(), 0.25f);
    EXPECT_TRUE(OilMarks());
    RunUntil(second->entries.back() + 2.05);
    EXPECT_FLOAT_EQ(Stiffness(), grip) << "not the lowered grip the second skid found";
    EXPECT_FALSE(OilMarks());
}

TEST_F(OilTest, ATrafficCarOverTheSlickDoesNothing) {
    car->transform().SetPosition({0.0f, 0.1f, -200.0f});  // the player's car, far away
    Frames(5);
    AddSlick(30.0f);
    SceneObject* traffic = AddTrafficCar("Traffic/Sedan", {0.0f, 0.6f, 20.0f});
    traffic->GetComponent<RigidBody>()->SetVelocity({0.0f, 0.0f, 10.0f});
    Frames(150);
    ASSERT_GT(traffic->transform().position().z, 40.0f) << "it drove over the slick";
    EXPECT_FLOAT_EQ(Stiffness(), grip);
    EXPECT_FALSE(OilMarks());
}

class SceneResetTest : public WorldTest {};

TEST_F(SceneResetTest, OnlyAnObjectTaggedAIRestartsTheGame) {
    struct Case {
        const char* tag;
        bool restarts;
    } cases[] = {{"AI", true}, {"Player", false}, {"Untagged", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        NewWorld();
        SceneObject* zone = world().CreateObject("Reset Zone");
        zone->transform().SetPosition({0.0f, 0.0f, 5.0f});
        BoxCollider* box = zone->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {10.0f, 4.0f, 2.0f};
        zone->AddComponent<SceneReset>();
        SceneObject* mover = world().CreateObject("Mover");
        mover->SetTag(c.tag);
        mover->AddComponent<BoxCollider>();
        RigidBody* b = mover->AddComponent<RigidBody>();
        b->useGravity = false;
        b->SetVelocity({0.0f, 0.0f, 10.0f});
        Frames(40);
        EXPECT_EQ(SceneManager::GetActiveScene().name == t->scenes().SceneNameAt(0), c.restarts);
    }
}

}  // namespace
}  // namespace worldtest
