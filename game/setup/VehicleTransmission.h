#pragma once
// VehicleTransmission: a car's gearbox rule — which gear to change to from the speed, the
// engine rpm and each gear's starting speed, and how long a change takes. Shared by the
// player cars and the arena's AI cars; the gear engaged and the change under way are the
// car component's run-time state (its "ChangingGear" / "ChangeGear" sequence does the wait).
//
// Speeds are speed values (|velocity| × 3).

#include <cstddef>

struct VehicleTransmissionSettings {
    /// Which gear a lugging engine (rpm below the downshift rpm) drops to.
    enum class Downshift {
        /// The highest gear below the engaged one whose gear speed is below the speed, gear 0
        /// when none is; only when no upshift is due (the player cars).
        BelowEngaged,
        /// The highest gear of all whose gear speed is below the speed, in place of a due
        /// upshift; nothing when none is (the arena's AI cars).
        AnyGear,
    };
    float changeSeconds = 0.35f;         ///< seconds of game time a change takes
    float downshiftRpmMargin = 1000.0f;  ///< shifts down while engine rpm < min rpm + this
    Downshift downshift = Downshift::BelowEngaged;
};

/// What the gearbox decides on, read in the frame tick.
struct GearboxReading {
    int gear = 0;              ///< engaged gear
    int gearCount = 0;         ///< gears there are: min(total gears, gears the template lists)
    float speed = 0.0f;        ///< speed value
    float engineRpm = 0.0f;
    float minEngineRpm = 0.0f;
    float rearLeftRpm = 0.0f;  ///< an upshift waits while the car rolls backwards (< 0)
};

class VehicleTransmission {
public:
    /// The gear to change to, or -1 to stay. An upshift is one gear, due once the speed is
    /// above the next gear's speed; `gearSpeed(i)` gives gear i's speed (i < gearCount).
    template <typename GearSpeed>
    static int ChooseGear(const VehicleTransmissionSettings& s, const GearboxReading& r, GearSpeed gearSpeed) {
        int target = -1;
        if (r.gear < r.gearCount - 1 && r.speed > gearSpeed(r.gear + 1) && r.rearLeftRpm >= 0.0f) target = r.gear + 1;
        const bool lugging = r.gear > 0 && r.engineRpm < r.minEngineRpm + s.downshiftRpmMargin;
        if (s.downshift == VehicleTransmissionSettings::Downshift::BelowEngaged) {
            if (target >= 0 || !lugging) return target;
            target = 0;
            for (int i = 1; i < r.gear && i < r.gearCount; ++i)
                if (gearSpeed(i) < r.speed) target = i;
            return target;
        }
        if (lugging)
            for (int i = 0; i < r.gearCount; ++i)
                if (gearSpeed(i) < r.speed) target = i;
        return target;
    }
};
