// The gear choice the player cars and the arena's AI cars share: one gearbox of four gears
// starting at speed values 0, 30, 60 and 90, min engine rpm 1000, with each car kind's rule.

#include "game/setup/VehicleTransmission.h"

#include <gtest/gtest.h>

namespace {

constexpr float kGearSpeeds[] = {0.0f, 30.0f, 60.0f, 90.0f};
// The rpm margin sits on top of the minimum of 1000, so a downshift needs less than 2000 rpm: 1500
// drops a gear, exactly 2000 stays.
constexpr VehicleTransmissionSettings kPlayer{0.35f, 1000.0f, VehicleTransmissionSettings::Downshift::BelowEngaged};
// With a margin of 500 the limit is 1500 rpm, and the search covers gears above the engaged one
// too.
constexpr VehicleTransmissionSettings kAI{0.5f, 500.0f, VehicleTransmissionSettings::Downshift::AnyGear};

int Choose(const VehicleTransmissionSettings& s, int gear, float speed, float rpm, float rearLeftRpm = 10.0f) {
    // The count of 4 must match kGearSpeeds, because the lambda below indexes it without a bounds
    // check.
    const GearboxReading r{gear, 4, speed, rpm, 1000.0f, rearLeftRpm};
    return VehicleTransmission::ChooseGear(s, r, [](int i) { return kGearSpeeds[i]; });
}

TEST(VehicleTransmissionTest, ChoosesTheGearByEachCarKindsRule) {
    struct Row {
        const char* what;
        const VehicleTransmissionSettings& rule;
        int gear;
        float speed, rpm, rearLeftRpm;
        // Zero-based gear to engage, or -1 to keep the current one.
        int expected;
    };
    // At speed 65 from gear 0 the upshift stops at 1, although gear 2 starts at 60. A lugging AI
    // car in gear 1 at 95 jumps straight to 3, where an upshift alone would give 2.
    const Row rows[] = {
        {"player: faster than the next gear's speed shifts up one", kPlayer, 0, 65.0f, 4000.0f, 10.0f, 1},
        {"player: no upshift while rolling backwards", kPlayer, 0, 65.0f, 4000.0f, -1.0f, -1},
        {"player: no upshift from the top gear", kPlayer, 3, 150.0f, 4000.0f, 10.0f, -1},
        {"player: a lugging engine drops to the highest lower gear below the speed", kPlayer, 3, 65.0f, 1500.0f, 10.0f, 2},
        {"player: ... and to gear 0 when only it is below", kPlayer, 2, 20.0f, 1500.0f, 10.0f, 0},
        {"player: a due upshift wins over the downshift", kPlayer, 1, 65.0f, 1500.0f, 10.0f, 2},
        {"player: rpm at min + 1000 stays", kPlayer, 2, 65.0f, 2000.0f, 10.0f, -1},
        {"ai: faster than the next gear's speed shifts up one", kAI, 0, 65.0f, 4000.0f, 10.0f, 1},
        {"ai: a lugging engine takes the highest gear below the speed, even above", kAI, 1, 95.0f, 1200.0f, 10.0f, 3},
        {"ai: ... or below", kAI, 3, 35.0f, 1200.0f, 10.0f, 1},
        {"ai: rpm at min + 500 stays", kAI, 3, 35.0f, 1500.0f, 10.0f, -1},
        {"ai: gear 0 never downshifts", kAI, 0, 20.0f, 1000.0f, 10.0f, -1},
    };
    // EXPECT lets the remaining rows run after a mismatch.
    for (const Row& r : rows) EXPECT_EQ(Choose(r.rule, r.gear, r.speed, r.rpm, r.rearLeftRpm), r.expected) << r.what;
}

}  // namespace
