#pragma once
// The four wheels of the benches' stock btRaycastVehicle cars (RawBulletFloor, BarePlaneFloor):
// one set of mounts and suspension numbers, so both floors drive the same car.

#include <btBulletDynamicsCommon.h>

namespace bench {

struct RaycastCarWheels {
    static constexpr float kWheelRadius = 0.35f;  ///< metres
    static constexpr float kTravel = 0.25f;       ///< metres of suspension travel
    static constexpr float kSpring = 70000.0f;    ///< N/m for the whole car; per wheel divided by mass
    static constexpr float kDamper = 7000.0f;     ///< N·s/m, likewise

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
