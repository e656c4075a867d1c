/*
 * Writes the name and ratings of the displayed car into two texts. Update watches the Showroom's
 * currentCar and does its work only when that object changes, reading the figures from the car's
 * own VehicleController and RigidBody. Rating maps a raw figure onto the 1 to 10 scale.
 */
#include "game/frontend/ShowroomCarInfo.h"

#include "engine/core/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics/RigidBody.h"
#include "game/frontend/Showroom.h"
#include "game/setup/VehicleController.h"

#include <array>
#include <cmath>

namespace {

// The position is the vehicle index, so the order must match the order of the car list.
constexpr std::array<const char*, 10> Names{"HATCHBACK", "SEDAN", "COUPE", "SUV",        "POLICE",
                                            "PICKUP",    "MUSCLE", "RALLY", "HELICOPTER", "SUPERCAR"};

/// 1..10 for a value between the slowest and the best of the game's cars.
int Rating(float value, float low, float high) {
    // Clamping keeps cars outside the range at 1 or 10. A steering angle of 9 between 6 and 12
    // gives t = 0.5, 4.5 rounds to 5, and the rating is 6.
    const float t = engine::Mathf::Clamp01((value - low) / (high - low));
    return 1 + static_cast<int>(std::lround(t * 9.0f));
}

}  // namespace

std::string ShowroomCarInfo::NameOf(int carIndex) {
    if (carIndex >= 0 && carIndex < static_cast<int>(Names.size())) return Names[static_cast<size_t>(carIndex)];
    // Also takes negative indices: -1 becomes "CAR 0".
    return "CAR " + std::to_string(carIndex + 1);
}

void ShowroomCarInfo::Update() {
    Showroom* room = Showroom::Instance();
    const engine::SceneObject* car = room ? room->currentCar.Get() : nullptr;
    if (!car || car == shown_) return;
    shown_ = car;
    if (carName) carName->SetText(NameOf(room->carIndex));
    if (!stats) return;
    const auto* controller = car->GetComponent<VehicleController>();
    const auto* body = car->GetComponent<engine::RigidBody>();
    // A car lacking either component has no figures to rate, so it gets a fixed sentence.
    if (!controller || !body) {
        stats->SetText("Flies anywhere in free roam");
        return;
    }
    // A mass of 1500 and a torque of 1350 give 1350 / 1.5 = 900 per tonne, rated 6. The floor of
    // 0.1 tonnes prevents a division by zero.
    const float perTonne = controller->engineTorque / engine::Mathf::Max(body->mass / 1000.0f, 0.1f);
    stats->SetText("TOP SPEED  " + std::to_string(static_cast<int>(controller->maxSpeed)) + " Km/h\n" +
                   "ACCELERATION  " + std::to_string(Rating(perTonne, 500.0f, 1300.0f)) + "/10\n" +
                   "HANDLING  " + std::to_string(Rating(controller->highSpeedSteerAngle, 6.0f, 12.0f)) + "/10");
}

void ShowroomCarInfo::Reflect(engine::TypeBuilder<ShowroomCarInfo>& t) {
    t.Field("carName", &ShowroomCarInfo::carName);
    t.Field("stats", &ShowroomCarInfo::stats);
}

OVERTAKE_REGISTER_COMPONENT(ShowroomCarInfo)
