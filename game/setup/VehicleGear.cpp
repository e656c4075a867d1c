#include "game/setup/VehicleGear.h"

#include "engine/core/Mathf.h"
#include "engine/data/Reflect.h"

using namespace engine;

void TorqueCurveKey::Reflect(StructBuilder<TorqueCurveKey>& s) {
    s.Field("speed", &TorqueCurveKey::speed).Field("torque", &TorqueCurveKey::torque);
}

void VehicleGear::Reflect(StructBuilder<VehicleGear>& s) {
    s.Field("gearSpeed", &VehicleGear::gearSpeed).Field("torqueCurve", &VehicleGear::torqueCurve);
}

float EvaluateTorqueCurve(const std::vector<TorqueCurveKey>& keys, float speedValue) {
    if (keys.empty()) return 0.0f;
    if (speedValue <= keys.front().speed) return keys.front().torque;
    for (size_t i = 1; i < keys.size(); ++i) {
        const TorqueCurveKey& a = keys[i - 1];
        const TorqueCurveKey& b = keys[i];
        // Earlier keys were all below speedValue, so the first key at or above it closes the
        // segment; of keys sharing one speed, only the first can.
        if (speedValue <= b.speed) {
            float span = b.speed - a.speed;
            return span > 0.0f ? Mathf::LerpUnclamped(a.torque, b.torque, (speedValue - a.speed) / span) : b.torque;
        }
    }
    return keys.back().torque;
}

float VehicleGear::Torque(float speedValue) const { return EvaluateTorqueCurve(torqueCurve, speedValue); }

std::vector<VehicleGear> VehicleGear::DefaultGears(int gears, float maxSpeed) {
    std::vector<VehicleGear> out;
    if (gears < 1) gears = 1;
    float band = maxSpeed / static_cast<float>(gears);
    for (int i = 0; i < gears; ++i) {
        VehicleGear g;
        g.gearSpeed = band * static_cast<float>(i);
        float top = i + 1 == gears ? maxSpeed * 1.1f : band * static_cast<float>(i + 1);
        // Weaker low in the band (the engine lugs), full across it, fading past its top.
        float full = 1.0f - 0.5f * static_cast<float>(i) / static_cast<float>(gears);
        // With 4 gears and maxSpeed 200, gear 1 has full 0.875 and keys (0, 0.4375), (50, 0.875),
        // (100, 0.875), (130, 0.175). Gear 0's first two keys coincide at speed 0, so it pulls
        // fully from rest.
        g.torqueCurve = {{0.0f, i == 0 ? full : full * 0.5f},
                         {g.gearSpeed, full},
                         {top, full},
                         {top * 1.3f, 0.2f * full}};
        out.push_back(std::move(g));
    }
    return out;
}
