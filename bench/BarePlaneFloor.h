#pragma once
// BarePlaneFloor: the least a driving scene can cost, N stock btRaycastVehicle cars on one
// static plane and nothing else (no road pieces, no locks, no rays but the wheels', no engine):
// what a bare Bullet program of raycast cars pays per car per step. The cars are the
// RawBulletFloor's (1.8 × 0.8 × 4.2 m box, four wheels, the same springs), set on a grid 12 m
// apart across and 30 m along so that none meets another, each driven to its own cruise speed
// along z; 0.02 s steps.

#include "bench/RaycastCar.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace bench {

class BarePlaneFloor {
public:
    static constexpr float kStep = 0.02f;
    static constexpr float kWheelRadius = RaycastCar::kWheelRadius;
    static constexpr int kColumns = 25;  ///< cars across the grid

    explicit BarePlaneFloor(int cars) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.getSolverInfo().m_numIterations = 6;
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        ground_ = std::make_unique<btRigidBody>(0.0f, nullptr, &plane_);
        world_.addRigidBody(ground_.get());
        for (int i = 0; i < cars; ++i)
            AddCar(12.0f * static_cast<float>(i % kColumns), 30.0f * static_cast<float>(i / kColumns), 1300.0f + 10.0f * static_cast<float>(i % 20),
                   15.0f + 2.5f * static_cast<float>(i % 5));
    }
    BarePlaneFloor(const BarePlaneFloor&) = delete;
    BarePlaneFloor& operator=(const BarePlaneFloor&) = delete;
    ~BarePlaneFloor() {
        for (Car& c : cars_) {
            world_.removeVehicle(c.vehicle.get());
            world_.removeRigidBody(c.body.get());
        }
        world_.removeRigidBody(ground_.get());
    }

    /// One 0.02 s step: engine force on the rear wheels towards each car's speed, the world step.
    /// Returns the summed speed along z in m/s (proof of work).
    float Step() {
        float speeds = 0.0f;
        for (Car& c : cars_) {
            const float v = c.body->getLinearVelocity().z();
            const float force = v < c.targetSpeed ? 600.0f / kWheelRadius : 0.0f;
            c.vehicle->applyEngineForce(force, 2);
            c.vehicle->applyEngineForce(force, 3);
            speeds += v;
        }
        world_.stepSimulation(kStep, 0, kStep);
        return speeds;
    }

private:
    struct Car {
        std::unique_ptr<btCompoundShape> shape;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
        float targetSpeed = 10.0f;  ///< m/s along z
    };

    void AddCar(float x, float z, float mass, float speed) {
        Car car;
        car.targetSpeed = speed;
        const btVector3 com = RaycastCar::MakeBody(car, chassis_, mass, btVector3(x, 0.15f, z));
        world_.addRigidBody(car.body.get());
        car.vehicle = std::make_unique<btRaycastVehicle>(tuning_, car.body.get(), raycaster_.get());
        car.vehicle->setCoordinateSystem(0, 1, 2);
        RaycastCar::AddTo(*car.vehicle, tuning_, com, mass);
        world_.addVehicle(car.vehicle.get());
        cars_.push_back(std::move(car));
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    btStaticPlaneShape plane_{btVector3(0, 1, 0), 0.0f};
    btBoxShape chassis_{btVector3(0.9f, 0.4f, 2.1f)};
    std::unique_ptr<btRigidBody> ground_;
    std::vector<Car> cars_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    btRaycastVehicle::btVehicleTuning tuning_;
};

}  // namespace bench
