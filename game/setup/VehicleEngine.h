#pragma once
// VehicleEngine: a car engine's speed — rpm from the speed of two reference wheels and the
// gear — and the pitch its sound eases toward. Shared by the player cars (front wheels) and
// the arena's AI cars (rear wheels).

struct VehicleEngineSettings {
    float minRpm = 1000.0f;
    float maxRpm = 6000.0f;
    float rpmPerWheelRpm = 12.0f;  ///< engine rpm per summed reference-wheel rpm, in first gear
    /// Pitch 1 sits at minRpm / this (the player cars 1.25, the AI cars 1.5).
    float pitchFloorDivisor = 1.25f;
};

class VehicleEngine {
public:
    /// clamp((minRpm + rpmPerWheelRpm × |wheelA + wheelB|) / (gear + 1), minRpm, maxRpm).
    static float Rpm(const VehicleEngineSettings& s, float wheelARpm, float wheelBRpm, int gear);

    /// lerp(1, 2, (rpm − minRpm / pitchFloorDivisor) / (minRpm + maxRpm)); 1 when that sum is 0.
    static float Pitch(const VehicleEngineSettings& s, float rpm);
};
