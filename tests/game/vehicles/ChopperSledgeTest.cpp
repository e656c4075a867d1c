// The helicopter's skids on the real engine: a kinematic body held at a height over the flat
// ground, one skid wheel under it and the skid model that ChopperSledge places.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/ChopperSledge.h"
#include "tests/game/setup/VehicleTestWorld.h"

using namespace engine;

namespace {

class ChopperSledgeTest : public vehicletest::VehicleWorld {};

TEST_F(ChopperSledgeTest, SkidRestsOnTheGroundOrHangsAtFullTravelScaledByTheObject) {
    // The wheel's top sits 0.2 m above the helicopter's origin (× the scale, as a child);
    // radius 0.1, travel 0.2. The skid's ray ignores the helicopter's own layer.
    struct Row {
        float height;     // the helicopter's origin above the ground
        float scale;      // its local scale y
        float expectedY;  // where the skid model ends up
    } rows[] = {
        {0.05f, 1.0f, 0.1f},   // on the ground: the contact point raised by the radius
        {3.0f, 1.0f, 3.0f},    // in the air: wheel top 3.2 less the travel 0.2
        {0.05f, 2.0f, 0.2f},   // scale 2: twice the radius above the ground
        {0.15f, 2.0f, 0.2f},   // the ray, 0.6 long from y 0.55, still reaches the ground
        {0.3f, 2.0f, 0.3f},    // from y 0.7 it stops short at 0.1: hanging, 0.7 less twice the travel
        {3.0f, 2.0f, 3.0f},    // in the air: wheel top 3.4 less twice the travel
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("height " + std::to_string(r.height) + ", scale " + std::to_string(r.scale));
        NewWorld();
        SceneObject* heli = t->world().CreateObject("Heli");
        heli->SetLayer(LayerMask::NameToLayer("Vehicle"));
        heli->transform().SetPosition({0.0f, r.height, 0.0f});
        heli->transform().SetLocalScale({1.0f, r.scale, 1.0f});
        auto* rb = heli->AddComponent<RigidBody>();
        rb->isKinematic = true;
        SceneObject* wheelObject = t->world().CreateObject("Skid Wheel", &heli->transform());
        wheelObject->transform().SetLocalPosition({0.9f, 0.2f, 0.0f});
        auto* wheel = wheelObject->AddComponent<WheelCollider>();
        wheel->radius = 0.1f;
        wheel->suspensionDistance = 0.2f;
        SceneObject* model = t->world().CreateObject("Skid Model", &heli->transform());
        auto* sledge = heli->AddComponent<ChopperSledge>();
        sledge->col = wheel;
        sledge->sledge = &model->transform();
        t->Frames(2);
        EXPECT_NEAR(model->transform().position().y, r.expectedY, 0.01f);
        ASSERT_EQ(sledge->allColliders.size(), 1u);
        EXPECT_FLOAT_EQ(wheel->brakeTorque(), ChopperSledge::kBrakeTorque);
    }
}

}  // namespace
