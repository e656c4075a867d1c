/*
 * Derives engine rpm from wheel rpm and gear, and sound pitch from that rpm.
 */
#include "game/setup/VehicleEngine.h"

#include "engine/core/Mathf.h"

using namespace engine;

float VehicleEngine::Rpm(const VehicleEngineSettings& s, float wheelARpm, float wheelBRpm, int gear) {
    // Wheels at 100 rpm each, minimum 1000, factor 12, gear 1: 3400 / 2 = 1700.
    float rpm = (s.minRpm + s.rpmPerWheelRpm * Mathf::Abs(wheelARpm + wheelBRpm)) / static_cast<float>(gear + 1);
    return Mathf::Clamp(rpm, s.minRpm, s.maxRpm);
}

float VehicleEngine::Pitch(const VehicleEngineSettings& s, float rpm) {
    float span = s.minRpm + s.maxRpm;
    return Mathf::Lerp(1.0f, 2.0f, span > 0.0f ? (rpm - s.minRpm / s.pitchFloorDivisor) / span : 0.0f);
}
