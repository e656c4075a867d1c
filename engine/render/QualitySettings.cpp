/*
 * Holds the fixed table of quality levels and the index of the current one, which the renderer and
 * particle emitters read through Current at the time they need it. Changing the level also passes
 * its pixel-ratio cap on to Screen.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Mathf.h"
#include "engine/platform/Screen.h"

#include <array>

namespace engine {

namespace {
// A function-local static is built on first use, so the strings exist even for a caller that runs
// during static initialisation.
const std::array<QualityLevel, QualitySettings::kLevelCount>& Levels() {
    static const std::array<QualityLevel, QualitySettings::kLevelCount> levels = {{
        {"Fastest", 0.3f, false, 0, false, 0, 1, 1.0f, 1.0f, false, 0},
        {"Fast", 0.5f, false, 0, false, 0, 2, 1.0f, 1.0f, true, 128},
        {"Simple", 0.7f, false, 0, false, 0, 4, 1.5f, 1.0f / 1.5f, true, 256},
        {"Good", 0.85f, true, 1024, false, 0, 4, 2.0f, 1.0f, true, 384},
        {"Beautiful", 1.0f, true, 2048, false, 2, 6, 3.0f, 1.0f, true, 512},
        {"Fantastic", 1.0f, true, 2048, true, 4, 8, 3.0f, 1.0f, true, 768},
    }};
    return levels;
}
int g_level = 3;
}  // namespace

void QualitySettings::SetQualityLevel(int level) {
    g_level = Mathf::Clamp(level, 0, kLevelCount - 1);
    // Has to follow the assignment, because Current reads g_level.
    Screen::SetMaxPixelRatio(Current().maxPixelRatio);
}
int QualitySettings::GetQualityLevel() { return g_level; }
// Needs no range check as long as SetQualityLevel, which clamps, stays the one place that writes
// g_level.
const QualityLevel& QualitySettings::Current() { return Levels()[static_cast<size_t>(g_level)]; }
const QualityLevel& QualitySettings::Level(int level) {
    return Levels()[static_cast<size_t>(Mathf::Clamp(level, 0, kLevelCount - 1))];
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const QualityLevel& l : Levels()) out.push_back(l.name);
    return out;
}

}  // namespace engine
