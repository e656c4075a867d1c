/*
 * Stateless arithmetic that turns speed values and wheel rpm into torque fractions, engine rpm,
 * sound pitch and gear choices. Nothing is kept between calls, so the caller owns the gear list
 * and the current gear. Curve lookups walk the keys in order and need them sorted by speed, an
 * order DefaultGears keeps for a positive maxSpeed.
 */
#include "game/setup/VehicleDrivetrain.h"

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
        if (speedValue <= b.speed) {
            float span = b.speed - a.speed;
            // The keys before b are all below speedValue here, so it lies between a and b: keys
            // (0, 0.5) and (100, 1) at 50 give 0.75.
            return span > 0.0f ? Mathf::LerpUnclamped(a.torque, b.torque, (speedValue - a.speed) / span) : b.torque;
        }
    }
    return keys.back().torque;
}

float VehicleGear::Torque(float speedValue) const { return EvaluateTorqueCurve(torqueCurve, speedValue); }

float VehicleDrivetrain::CenterAngle(float yaw) {
    if (yaw > 0.0f && yaw < 180.0f) return yaw;
    if (yaw >= 180.0f) return yaw - 360.0f;
    // Negative yaw also lands here, so the caller must pass 0..360; 350 became -10 above.
    return 0.0f;
}

void VehicleDrivetrain::DifferentialRatios(float rightRpm, float leftRpm, float& rightRatio, float& leftRatio) {
    float r = Mathf::Abs(rightRpm);
    float l = Mathf::Abs(leftRpm);
    float sum = r + l;
    if (sum <= 1e-4f) {
        rightRatio = leftRatio = 1.0f;
        return;
    }
    // The faster wheel keeps its full share and the slower one loses some once they differ by more
    // than 5 rpm: right 110 and left 90 give 1 and 185 / 200 = 0.925.
    float difference = Mathf::Clamp(r - l, -50.0f, 50.0f);
    rightRatio = Mathf::Clamp((difference + sum + 5.0f) / sum, 0.0f, 1.0f);
    leftRatio = Mathf::Clamp((sum + 5.0f - difference) / sum, 0.0f, 1.0f);
}

float VehicleDrivetrain::EngineRpm(float frontLeftRpm, float frontRightRpm, int gear, float minRpm, float maxRpm,
                                   float shiftRate) {
    // The signed rpm are added before Abs, so wheels spinning in opposite directions cancel out.
    // Gear counts from 0: 300 rpm on both wheels, rate 12 and minimum 1000 give 8200 / 2 = 4100 in
    // gear 1.
    float rpm = (minRpm + shiftRate * Mathf::Abs(frontLeftRpm + frontRightRpm)) / static_cast<float>(gear + 1);
    return Mathf::Clamp(rpm, minRpm, maxRpm);
}

float VehicleDrivetrain::EnginePitch(float engineRpm, float minRpm, float maxRpm) {
    float span = minRpm + maxRpm;
    return Mathf::Lerp(1.0f, 2.0f, span > 0.0f ? (engineRpm - minRpm / 1.25f) / span : 0.0f);
}

std::vector<VehicleGear> VehicleDrivetrain::DefaultGears(int gears, float maxSpeed) {
    std::vector<VehicleGear> out;
    if (gears < 1) gears = 1;
    float band = maxSpeed / static_cast<float>(gears);
    for (int i = 0; i < gears; ++i) {
        VehicleGear g;
        g.gearSpeed = band * static_cast<float>(i);
        // With 6 gears and maxSpeed 180 the band is 30, so gear 2 is full from 60 to 90. The last
        // gear stays full until 198, so its torque does not fade before maxSpeed.
        float top = i + 1 == gears ? maxSpeed * 1.1f : band * static_cast<float>(i + 1);
        // Weaker low in the band (the engine lugs), full across it, fading past its top.
        float full = 1.0f - 0.5f * static_cast<float>(i) / static_cast<float>(gears);
        g.torqueCurve = {{0.0f, i == 0 ? full : full * 0.5f},
                         {g.gearSpeed, full},
                         {top, full},
                         {top * 1.3f, 0.2f * full}};
        out.push_back(std::move(g));
    }
    return out;
}

int VehicleDrivetrain::DownshiftTarget(const std::vector<VehicleGear>& gears, int currentGear, float speedValue) {
    if (currentGear <= 0) return -1;
    int target = 0;
    // Later matches overwrite earlier ones, so ascending gear speeds are required: with 0, 30, 60,
    // 90, current gear 3 and speed 50, the target is 1.
    for (int i = 1; i < currentGear && i < static_cast<int>(gears.size()); ++i)
        if (gears[static_cast<size_t>(i)].gearSpeed < speedValue) target = i;
    return target;
}
