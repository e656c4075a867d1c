#pragma once
// The benches' stock btRaycastVehicle car (RawBulletFloor, BarePlaneFloor): one body and one
// set of wheel mounts and suspension numbers, so both floors drive the same car.

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace bench {

struct RaycastCar {
    static constexpr float kWheelRadius = 0.35f;  ///< metres
    static constexpr float kTravel = 0.25f;       ///< metres of suspension travel
    static constexpr float kSpring = 70000.0f;    ///< N/m for the whole car; per wheel divided by mass
    static constexpr float kDamper = 7000.0f;     ///< N·s/m, likewise

    /// Gives `car` (any record with `shape` and `body` owners) its compound of the chassis box
    /// and its body of `mass` kg with the pivot at `pivot`; returns the centre of mass's offset
    /// from the pivot.
    template <typename Car>
    static btVector3 MakeBody(Car& car, btBoxShape& chassis, float mass, const btVector3& pivot) {
        car.shape = std::make_unique<btCompoundShape>(true, 1);
        const btVector3 com(0.0f, 0.35f, 0.0f);
        car.shape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.7f, 0) - com), &chassis);
        btVector3 inertia;
        chassis.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, car.shape.get(), inertia);
        car.body = std::make_unique<btRigidBody>(info);
        car.body->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), pivot + com));
        car.body->setActivationState(DISABLE_DEACTIVATION);
        return com;
    }

    /// Adds the four wheels (front pair steering) to a car of `mass` kg whose centre of mass
    /// sits `com` from its pivot.
    static void AddTo(btRaycastVehicle& vehicle, btRaycastVehicle::btVehicleTuning& tuning, const btVector3& com,
                      float mass) {
        const float mounts[4][3] = {{-0.8f, 0.3f, 1.4f}, {0.8f, 0.3f, 1.4f}, {-0.8f, 0.3f, -1.4f}, {0.8f, 0.3f, -1.4f}};
        for (const auto& m : mounts) {
            const btVector3 mount = btVector3(m[0], m[1], m[2]) - com;
            btWheelInfo& w = vehicle.addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel, kWheelRadius, tuning,
                                              m[2] > 0);
            w.m_suspensionStiffness = kSpring / mass;
            w.m_wheelsDampingRelaxation = w.m_wheelsDampingCompression = kDamper / mass;
            w.m_frictionSlip = 1.0f;
            w.m_maxSuspensionTravelCm = kTravel * 100.0f;
        }
    }
};

}  // namespace bench
