// The physics sample scene loaded from JSON: everything settles, the car stands on its
// wheels, the navigation mesh is baked at load and an agent crosses the arena.

#include "engine/data/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsSampleScene : public PhysicsScene {};

TEST_F(PhysicsSampleScene, LoadsSettlesAndNavigates) {
    std::string error;
    ASSERT_TRUE(t.scenes->LoadSceneFile(OVERTAKE_TEST_DATA_DIR "/physics/PhysicsSample.json", "PhysicsSample", &error)) << error;
    EXPECT_TRUE(NavMesh::HasMesh()) << "baked when the scene loaded";
    SceneObject* walker = t.world.Find("Walker");
    // Fatal on failure, because the pointer is dereferenced right after.
    ASSERT_TRUE(walker);
    walker->GetComponent<NavMeshAgent>()->SetDestination({-5, 0, 8});
    // One run serves both purposes: the loose objects settle while the walker covers its route.
    Seconds(10.0f);

    EXPECT_NEAR(t.world.Find("Crate")->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(t.world.Find("Ball")->transform().position().y, 0.4f, 0.02f);
    SceneObject* car = t.world.Find("Car");
    auto wheels = car->GetComponentsInChildren<WheelCollider>();
    // Has to stop the test on a mismatch, since wheels[0] is indexed below.
    ASSERT_EQ(wheels.size(), 4u);
    for (WheelCollider* w : wheels) EXPECT_TRUE(w->isGrounded()) << w->name();
    EXPECT_EQ(wheels[0]->sidewaysFriction.asymptoteValue, 0.75f);
    // An up.y of 0.999 corresponds to a tilt of about 2.6°.
    EXPECT_GT(car->transform().up().y, 0.999f);

    Vector3 p = walker->transform().position();
    // Height is zeroed on both sides, so only the distance on the ground plane counts.
    EXPECT_LT(Vector3::Distance({p.x, 0, p.z}, {-5, 0, 8}), 0.5f) << p;

    RaycastHit hit;
    // The ray starts at y = 10 above the ramp; without a hit there would be no object or normal to
    // inspect.
    ASSERT_TRUE(Physics::Raycast({18, 10, 12}, Vector3::Down(), hit));
    EXPECT_EQ(hit.sceneObject->name(), "Ramp");
    EXPECT_LT(hit.normal.z, -0.1f) << "the ramp rises towards +z, so its top faces back";
}

}  // namespace
