/*
 * Counts laps by summing the signed angle the player moves about this object between frames. The
 * first frame with a player only sets the starting angle and the opening lines.
 */
#include "game/observer/FreeRoamReporter.h"

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/Tags.h"

#include <cmath>
#include <cstdio>

using namespace engine;

void FreeRoamReporter::Reflect(TypeBuilder<FreeRoamReporter>&) {}

OVERTAKE_REGISTER_COMPONENT(FreeRoamReporter)

void FreeRoamReporter::LateUpdate() {
    if (!player_) player_ = sceneObject().world()->FindWithTag(Tag::Player);
    if (!player_) return;
    const Vector3 p = player_->transform().position();
    const Vector3 c = transform().position();
    // With x before z, 0 degrees points along +z and 90 along +x.
    const float angle = Mathf::Atan2(p.x - c.x, p.z - c.z) * Mathf::Rad2Deg;
    if (!started_) {
        started_ = true;
        lastAngle_ = angle;
        Application::Report("free roam plays", std::to_string(SettingsStore::Main().GetInt(SavedKey::FreeRoamPlays)));
        Application::Report("laps", "0");
        return;
    }
    // DeltaAngle takes the short way round, so going from 170 to -170 adds 20, not -340.
    swept_ += Mathf::DeltaAngle(lastAngle_, angle);
    lastAngle_ = angle;
    // The sign is dropped, so either direction counts: -450 gives 5 quarters and 1 lap. Turning
    // back lowers the sum, and laps can fall with it.
    const int quarters = static_cast<int>(std::fabs(swept_) / 90.0f);
    if (quarters == quarters_) return;
    quarters_ = quarters;
    char line[128];
    std::snprintf(line, sizeof line, "lap quarter %d at t=%.2f position (%.1f, %.1f, %.1f)", quarters,
                  static_cast<double>(Time::time()), static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    Log::Info(line);
    laps = quarters / 4;
    Application::Report("laps", std::to_string(laps));
}
