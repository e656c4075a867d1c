/*
 * Draws the settings store's problem text as a strip across the top of the screen, from a
 * component on an object that outlives scene loads.
 */
#include "engine/app/SaveNotice.h"

#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIStyle.h"

#include <algorithm>

namespace engine {

void SaveNotice::Reflect(TypeBuilder<SaveNotice>&) {}
OVERTAKE_REGISTER_COMPONENT(SaveNotice)

void SaveNotice::OnGUI() {
    // Read afresh on each call, so the strip appears once a write fails and goes when a later Open
    // clears the text.
    const std::string& problem = SettingsStore::Main().Problem();
    if (problem.empty()) return;
    GUIStyle style;
    style.fontSize = 18;
    style.alignment = TextAnchor::MiddleCenter;
    style.normal.textColor = Color(1.0f, 0.85f, 0.3f, 1.0f);
    // GUI coordinates are screen pixels: a strip across the top, tall enough for a fingertip's glance.
    const float width = static_cast<float>(Screen::width());
    // Five percent of the height, at least 30 pixels: 1080 gives 54, while 400 would give 20 and
    // is raised to 30.
    const float height = std::max(30.0f, static_cast<float>(Screen::height()) * 0.05f);
    GUI::Box(Rect(0, 0, width, height), "");
    GUI::Label(Rect(0, 0, width, height), "Progress is not being saved: " + problem, style);
}

bool SaveNotice::Show(World& world) {
    SceneObject* o = world.CreateObject("Save Notice");
    o->AddComponent<SaveNotice>();
    world.DontDestroyOnLoad(o);
    return true;
}

}  // namespace engine
