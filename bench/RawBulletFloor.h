#pragma once
// The physical floor of a driving scene: bare Bullet stepping the bodies a game scene would
// have, with nothing of the engine around them. Cars are btRaycastVehicle chassis on four
// wheels (1.8 × 0.8 × 4.2 m box, centre of mass 0.35 m up); traffic cars are locked to motion
// along z (the game's road-axis lock). The road is static boxes along +z. Each step drives
// every car towards its target speed, steps the world by 0.02 s and casts the four short side
// rays of the player's near-miss sensors. Where cars are placed and re-placed is the caller's.

#include "bench/RaycastCar.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace bench {

struct RawCar {
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btRaycastVehicle> vehicle;
    float targetSpeed = 10.0f;  ///< m/s along z
};

class RawBulletFloor {
public:
    static constexpr float kStep = 0.02f;
    static constexpr float kWheelRadius = RaycastCar::kWheelRadius;

    RawBulletFloor() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        world_.getSolverInfo().m_numIterations = 6;
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
    }
    RawBulletFloor(const RawBulletFloor&) = delete;
    RawBulletFloor& operator=(const RawBulletFloor&) = delete;
    ~RawBulletFloor() {
        for (RawCar& c : cars) {
            world_.removeVehicle(c.vehicle.get());
            world_.removeRigidBody(c.body.get());
        }
        for (auto& o : road_) world_.removeRigidBody(o.get());
    }

    /// Static road boxes (width 20 m, 1 m thick, top at y = 0) covering [from, to) in z.
    void AddRoad(float from, float to, float segment) {
        shapes_.push_back(std::make_unique<btBoxShape>(btVector3(10, 0.5f, segment * 0.5f)));
        for (float z = from; z < to; z += segment) {
            // Static bodies: the vehicle raycaster only sees bodies; Bullet keeps them asleep.
            auto o = std::make_unique<btRigidBody>(0.0f, nullptr, shapes_.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, z + segment * 0.5f)));
            world_.addRigidBody(o.get());
            road_.push_back(std::move(o));
        }
    }

    /// Adds a car with its pivot at (x, y, z); the first car added is the player (the rays' origin).
    void AddCar(float x, float y, float z, float mass, float speed, bool locked) {
        RawCar car;
        car.targetSpeed = speed;
        const btVector3 com = RaycastCar::MakeBody(car, chassis_, mass, btVector3(x, y, z));
        world_.addRigidBody(car.body.get());
        if (locked) {
            car.body->setLinearFactor(btVector3(0, 0, 1));
            car.body->setAngularFactor(btVector3(0, 0, 0));
        }
        car.vehicle = std::make_unique<btRaycastVehicle>(tuning_, car.body.get(), raycaster_.get());
        car.vehicle->setCoordinateSystem(0, 1, 2);
        RaycastCar::AddTo(*car.vehicle, tuning_, com, mass);
        world_.addVehicle(car.vehicle.get());
        cars.push_back(std::move(car));
    }

    /// Moves a car's pivot along the road (x lane, z), keeping its height, velocity zeroed.
    static void Place(RawCar& car, float x, float z) {
        btTransform t = car.body->getCenterOfMassTransform();
        t.setOrigin(btVector3(x, t.getOrigin().y(), z));
        car.body->setCenterOfMassTransform(t);
    }

    static float Z(const RawCar& car) { return car.body->getCenterOfMassTransform().getOrigin().z(); }

    /// One 0.02 s step: engine force on the rear wheels, the world step, the player's side rays.
    /// Returns how many of the rays hit (proof of work).
    int Step() {
        for (RawCar& c : cars) {
            const float v = c.body->getLinearVelocity().z();
            const float force = v < c.targetSpeed ? 600.0f / kWheelRadius : 0.0f;
            c.vehicle->applyEngineForce(force, 2);
            c.vehicle->applyEngineForce(force, 3);
        }
        world_.stepSimulation(kStep, 0, kStep);
        const btTransform& p = cars.front().body->getCenterOfMassTransform();
        const float c = std::cos(15.0f * 3.14159265f / 180.0f), s = std::sin(15.0f * 3.14159265f / 180.0f);
        const btVector3 dirs[] = {{-c, -s, 0}, {-1, 0, 0}, {c, -s, 0}, {1, 0, 0}};
        const float lengths[] = {1.5f, 1.0f, 1.5f, 1.0f};
        int hits = 0;
        for (int i = 0; i < 4; ++i) {
            const btVector3 from = p.getOrigin(), to = from + p.getBasis() * dirs[i] * lengths[i];
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world_.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        return hits;
    }

    std::vector<RawCar> cars;

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    btBoxShape chassis_{btVector3(0.9f, 0.4f, 2.1f)};
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> road_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    btRaycastVehicle::btVehicleTuning tuning_;
};

}  // namespace bench
