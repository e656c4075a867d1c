#include "game/observer/DriveReporter.h"

#include "engine/app/Application.h"
#include "engine/core/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/setup/GameRules.h"
#include "game/setup/Tags.h"
#include "game/setup/VehicleController.h"

#include <iomanip>
#include <sstream>

using namespace engine;

namespace {
std::string Fixed(float v) {
    std::ostringstream os;
    os << std::fixed << std::setprecision(2) << v;
    return os.str();
}
}  // namespace

void DriveReporter::Update() {
    if (!car_) car_ = sceneObject().world()->FindWithTag(Tag::Player);
    if (!car_) return;
    Transform& t = car_->transform();

    float speedValue = 0.0f;
    float forward = 0.0f;
    if (RigidBody* body = car_->GetComponent<RigidBody>()) {
        speedValue = GameRules::SpeedValue(body->velocity());
        forward = t.InverseTransformDirection(body->velocity()).z;
    }
    if (VehicleController* controller = car_->GetComponent<VehicleController>()) speedValue = controller->speed;

    topSpeed_ = Mathf::Max(topSpeed_, speedValue);
    if (forward < 0.0f) topReverseSpeed_ = Mathf::Max(topReverseSpeed_, GameRules::SpeedValue(-forward));

    Vector3 p = t.position();
    Application::Report("vehicle", car_->name());
    Application::Report("speed value", Fixed(speedValue));
    Application::Report("position", "(" + Fixed(p.x) + ", " + Fixed(p.y) + ", " + Fixed(p.z) + ")");
    Application::Report("top speed value", Fixed(topSpeed_));
    Application::Report("top reverse speed value", Fixed(topReverseSpeed_));
}

void DriveReporter::Reflect(TypeBuilder<DriveReporter>&) {}

OVERTAKE_REGISTER_COMPONENT(DriveReporter)
