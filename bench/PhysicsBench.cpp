// Physics cost per 0.02 s step: one wheeled player car plus 20 / 50 / 200 z-locked traffic
// cars on four wheels each, on a 2 km road of static boxes, with the four short side rays
// of the near-miss sensors every step. "Layer" runs the engine (components, PhysicsSystem,
// WheelCollider); "RawBullet" steps the same bodies in a bare btDiscreteDynamicsWorld with
// btRaycastVehicle wheels and four btCollisionWorld::rayTest calls.
//
//   cmake --build <build> --target PhysicsBench && <build>/bench/PhysicsBench
//
// Target: the layer at most 1.5 × the raw step, growing linearly with the car count.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"

#include "bench/RawBulletFloor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// [SECTION] the shared scene description

constexpr float kStep = 0.02f;
constexpr float kRoadLength = 2000.0f;
constexpr float kSegment = 20.0f;  // road boxes of 20 × 1 × 20 m
constexpr int kTrafficLayer = 12;
constexpr float kRecycleZ = kRoadLength - 60.0f;
const float kLanes[] = {-6.0f, -2.0f, 2.0f, 6.0f};

struct CarSetup {
    float mass;
    Vector3 box{1.8f, 0.8f, 4.2f};
    Vector3 boxCenter{0.0f, 0.7f, 0.0f};
    Vector3 com{0.0f, 0.35f, 0.0f};
};
const Vector3 kWheelMounts[] = {{-0.8f, 0.3f, 1.4f}, {0.8f, 0.3f, 1.4f}, {-0.8f, 0.3f, -1.4f}, {0.8f, 0.3f, -1.4f}};
constexpr float kWheelRadius = 0.35f, kTravel = 0.25f, kSpring = 70000.0f, kDamper = 7000.0f;

Vector3 TrafficStart(int i, int count) {
    float spacing = (kRecycleZ - 100.0f) / static_cast<float>(count);
    // Held at a height where the wheels carry part of the weight (the lock holds y).
    return {kLanes[i % 4], 0.15f, 100.0f + spacing * static_cast<float>(i)};
}

// [SECTION] the engine layer

/// Drives a car's rear wheels towards a speed and brings it back to the road's start.
class BenchDriver : public Component {
    OVERTAKE_COMPONENT(BenchDriver)
public:
    float targetSpeed = 10.0f;  ///< m/s
    RigidBody* body = nullptr;
    std::vector<WheelCollider*> wheels;
    void FixedUpdate() override {
        float v = body->velocity().z;
        float torque = v < targetSpeed ? 600.0f : 0.0f;
        wheels[2]->SetMotorTorque(torque);
        wheels[3]->SetMotorTorque(torque);
        if (body->transform().position().z > kRecycleZ) {
            Vector3 p = body->transform().position();
            body->transform().SetPosition({p.x, p.y, 60.0f});
        }
    }
};
void BenchDriver::Reflect(TypeBuilder<BenchDriver>&) {}
OVERTAKE_REGISTER_COMPONENT(BenchDriver)

/// The near-miss side sensors: four short rays from the pivot, traffic layer only.
class BenchSensors : public Component {
    OVERTAKE_COMPONENT(BenchSensors)
public:
    int hits = 0;
    void Update() override {
        Transform& t = transform();
        float c = std::cos(15.0f * Mathf::Deg2Rad), s = std::sin(15.0f * Mathf::Deg2Rad);
        const Vector3 dirs[] = {{-c, -s, 0}, {-1, 0, 0}, {c, -s, 0}, {1, 0, 0}};
        const float lengths[] = {1.5f, 1.0f, 1.5f, 1.0f};
        for (int i = 0; i < 4; ++i)
            if (Physics::Raycast(t.position(), t.TransformDirection(dirs[i]), lengths[i], 1 << kTrafficLayer)) ++hits;
    }
};
void BenchSensors::Reflect(TypeBuilder<BenchSensors>&) {}
OVERTAKE_REGISTER_COMPONENT(BenchSensors)

struct LayerScene {
    World world;
    explicit LayerScene(int traffic) {
        world.MakeCurrent();
        world.AddSystem<PhysicsSystem>();
        for (float z = 0.0f; z < kRoadLength; z += kSegment) {
            SceneObject* road = world.CreateObject("Road");
            road->transform().SetPosition({0, -0.5f, z + kSegment * 0.5f});
            road->AddComponent<BoxCollider>()->size = {20, 1, kSegment};
        }
        SceneObject* player = Car("Player", {0, 0.15f, 50}, {1500.0f}, 30.0f);
        player->AddComponent<BenchSensors>();
        for (int i = 0; i < traffic; ++i) {
            SceneObject* car = Car("Traffic", TrafficStart(i, traffic), {1200.0f}, 10.0f);
            car->SetLayer(kTrafficLayer);
            car->GetComponent<RigidBody>()->constraints = 118;
        }
        for (int i = 0; i < 50; ++i) world.Step(kStep);  // settle
    }
    SceneObject* Car(const std::string& name, Vector3 at, CarSetup setup, float speed) {
        SceneObject* root = world.CreateObject(name);
        root->transform().SetPosition(at);
        auto* box = root->AddComponent<BoxCollider>();
        box->size = setup.box;
        box->center = setup.boxCenter;
        auto* rb = root->AddComponent<RigidBody>();
        rb->mass = setup.mass;
        rb->centerOfMass = setup.com;
        auto* driver = root->AddComponent<BenchDriver>();
        driver->body = rb;
        driver->targetSpeed = speed;
        for (const Vector3& m : kWheelMounts) {
            SceneObject* w = world.CreateObject("Wheel", &root->transform());
            w->transform().SetLocalPosition(m);
            auto* wc = w->AddComponent<WheelCollider>();
            wc->radius = kWheelRadius;
            wc->suspensionDistance = kTravel;
            wc->suspensionSpring = {kSpring, kDamper, 0.5f};
            driver->wheels.push_back(wc);
        }
        return root;
    }
};

void Layer(benchmark::State& state) {
    LayerScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.world.Step(kStep);
    state.counters["cars"] = static_cast<double>(state.range(0) + 1);
    // Proof of work: the cars are driving, not asleep (m/s along the road, mean).
    double speed = 0.0;
    auto bodies = scene.world.FindObjectsOfType<RigidBody>();
    for (RigidBody* rb : bodies) speed += rb->velocity().z;
    state.counters["speed"] = speed / static_cast<double>(bodies.size());
}

// [SECTION] raw Bullet with the same bodies

struct RawScene {
    bench::RawBulletFloor floor;
    explicit RawScene(int traffic) {
        floor.AddRoad(0.0f, kRoadLength, kSegment);
        floor.AddCar(0, 0.15f, 50, 1500.0f, 30.0f, false);
        for (int i = 0; i < traffic; ++i) {
            const Vector3 at = TrafficStart(i, traffic);
            floor.AddCar(at.x, at.y, at.z, 1200.0f, 10.0f, true);
        }
        for (int i = 0; i < 50; ++i) Step();
    }
    void Step() {
        for (bench::RawCar& c : floor.cars)
            if (bench::RawBulletFloor::Z(c) > kRecycleZ)
                bench::RawBulletFloor::Place(c, c.body->getCenterOfMassTransform().getOrigin().x(), 60.0f);
        benchmark::DoNotOptimize(floor.Step());
    }
};

void RawBullet(benchmark::State& state) {
    RawScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step();
    state.counters["cars"] = static_cast<double>(state.range(0) + 1);
    double speed = 0.0;
    for (bench::RawCar& c : scene.floor.cars) speed += c.body->getLinearVelocity().z();
    state.counters["speed"] = speed / static_cast<double>(scene.floor.cars.size());
}

}  // namespace

BENCHMARK(Layer)->Arg(20)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBullet)->Arg(20)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
