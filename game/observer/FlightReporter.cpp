/*
 * Follows the player's helicopter in LateUpdate, sending four summary figures every frame and a
 * fuller log line at intervals. The controller is looked up until one is found and then kept, and
 * nextLine_ holds the game time from which the next log line is due.
 */
#include "game/observer/FlightReporter.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/setup/MessageNames.h"
#include "game/setup/Tags.h"
#include "game/vehicles/ChopperController.h"

#include <cstdio>

using namespace engine;

namespace {

std::string Fixed(float v, int decimals = 2) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(v));
    return buffer;
}

}  // namespace

void FlightReporter::Reflect(TypeBuilder<FlightReporter>& t) { t.Field("interval", &FlightReporter::interval); }

OVERTAKE_REGISTER_COMPONENT(FlightReporter)

void FlightReporter::LateUpdate() {
    if (!chopper_) {
        SceneObject* player = sceneObject().world()->FindWithTag(Tag::Player);
        if (player) chopper_ = player->GetComponent<ChopperController>();
    }
    ChopperController* c = chopper_.Get();
    if (!c) return;
    const float heading = c->transform().eulerAngles().y;
    // A running engine takes precedence; "booting" needs the start sequence to be active while
    // engineRunning is still false.
    const char* engine = c->engineRunning ? "running" : (c->IsSequenceRunning(MessageName::StartEngine) ? "booting" : "off");
    // The peak starts at -1e9, so even a negative first altitude replaces it.
    topAltitude_ = Mathf::Max(topAltitude_, c->altitude);
    Application::Report("flight altitude", Fixed(c->altitude));
    Application::Report("flight top altitude", Fixed(topAltitude_));
    Application::Report("flight heading", Fixed(heading, 1));
    Application::Report("flight engine", engine);
    const float now = Time::time();
    // The small tolerance lets a frame that misses the due time by rounding still write its line.
    if (now + 1e-4f < nextLine_) return;
    // Counted from now, not from the missed due time: a line at 0.52 with an interval of 0.5 makes
    // the next due at 1.02.
    nextLine_ = now + interval;
    Log::Info("flight t=", Fixed(now), " altitude=", Fixed(c->altitude), " climb=", Fixed(c->altitudeSpeed),
              " heading=", Fixed(heading, 1), " pitch=", Fixed(c->pitchAngle, 1),
              " roll=", Fixed(c->rollAngle, 1), " throttle=", Fixed(c->motorInput), " rotor=", Fixed(c->PropellerRPM, 0),
              " engine=", engine);
}
