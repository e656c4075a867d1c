/*
 * Measures the player's car each frame and reports the figures as text. Update lets FindCar fill
 * the cached references, reads speed, direction and position, and hands each formatted figure to
 * Put, which passes on only text that differs from the last. The two peaks belong to the reporter,
 * not the car, so they carry over when a car is found anew.
 */
#include "game/observer/DriveReporter.h"

#include "engine/app/Application.h"
#include "engine/core/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "engine/core/FixedDecimals.h"
#include "game/setup/GameRules.h"
#include "game/setup/Tags.h"
#include "game/setup/VehicleController.h"

#include <algorithm>

using namespace engine;

namespace {
// Indexed by the Line enum, so both must keep the same order.
const char* const kKeys[] = {"vehicle", "speed value", "position", "top speed value", "top reverse speed value"};

/// Appends v with two decimals (the same text as a stream's fixed, precision 2). Not
/// std::to_chars: the browser build's C++ library has no floating-point to_chars.
char* Fixed(char* at, char* end, float v) {
    const int n = FixedDecimals::Write(v, 2, at, static_cast<size_t>(end - at));
    // A negative result leaves the position unchanged; otherwise the step is capped at one less
    // than the room, so 10 characters of room allow a step of at most 9 and the pointer stays
    // before end.
    return n < 0 ? at : at + std::min(n, static_cast<int>(end - at) - 1);
}
}  // namespace

void DriveReporter::Put(Line line, const char* text, size_t length) {
    std::string& last = reported_[line];
    // The flag tells an empty text already reported from no report yet, so an empty name is still
    // sent once.
    if (hasReported_[line] && last.size() == length && last.compare(0, length, text, length) == 0) return;
    last.assign(text, length);
    hasReported_[line] = true;
    Application::Report(kKeys[line], last);
}

void DriveReporter::FindCar() {
    if (!car_) {
        car_ = sceneObject().world()->FindWithTag(Tag::Player);
        // These references belong to the previous car and must go with it, or the lookups below
        // would keep them.
        body_ = nullptr;
        controller_ = nullptr;
    }
    if (!car_) return;
    if (!body_) body_ = car_->GetComponent<RigidBody>();
    if (!controller_) controller_ = car_->GetComponent<VehicleController>();
}

void DriveReporter::Update() {
    FindCar();
    if (!car_) return;
    Transform& t = car_->transform();

    float speedValue = 0.0f;
    float forward = 0.0f;
    if (RigidBody* body = body_.Get()) {
        const Vector3 velocity = body->velocity();
        speedValue = GameRules::SpeedValue(velocity);
        forward = t.InverseTransformDirection(velocity).z;
    }
    // The controller's figure replaces the one from the body, while forward still comes from the
    // body.
    if (VehicleController* controller = controller_.Get()) speedValue = controller->speed;

    topSpeed_ = Mathf::Max(topSpeed_, speedValue);
    if (forward < 0.0f) topReverseSpeed_ = Mathf::Max(topReverseSpeed_, GameRules::SpeedValue(-forward));

    const std::string& name = car_->name();
    Put(Vehicle, name.data(), name.size());
    char text[160];
    char* const end = text + sizeof text;
    // Put copies the characters, so the same buffer can serve the next line.
    Put(Speed, text, static_cast<size_t>(Fixed(text, end, speedValue) - text));
    const Vector3 p = t.position();
    char* at = text;
    *at++ = '(';
    at = Fixed(at, end, p.x);
    *at++ = ',', *at++ = ' ';
    at = Fixed(at, end, p.y);
    *at++ = ',', *at++ = ' ';
    at = Fixed(at, end, p.z);
    *at++ = ')';
    Put(Position, text, static_cast<size_t>(at - text));
    Put(TopSpeed, text, static_cast<size_t>(Fixed(text, end, topSpeed_) - text));
    Put(TopReverse, text, static_cast<size_t>(Fixed(text, end, topReverseSpeed_) - text));
}

void DriveReporter::Reflect(TypeBuilder<DriveReporter>&) {}

OVERTAKE_REGISTER_COMPONENT(DriveReporter)
