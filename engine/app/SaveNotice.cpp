/*
 * Draws the settings store's problem or notice in a strip across the top of the screen, asking the
 * store afresh on each GUI pass.
 */
#include "engine/app/SaveNotice.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Time.h"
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
    const SettingsStore& store = SettingsStore::Main();
    std::string text;
    // A problem hides a notice, whose time does not start on such a pass.
    if (!store.Problem().empty()) {
        text = "Progress is not being saved: " + store.Problem();
    } else if (!store.Notice().empty()) {
        // Said once, long enough to read: the save works again from here on.
        if (firstShown_ < 0.0f) firstShown_ = Time::unscaledTime();
        // Unscaled time ignores the time scale: first shown at 12 s, gone after 32 s.
        if (Time::unscaledTime() - firstShown_ > kNoticeSeconds) return;
        text = store.Notice();
    }
    if (text.empty()) return;
    GUIStyle style;
    style.fontSize = 18;
    style.alignment = TextAnchor::MiddleCenter;
    style.normal.textColor = Color(1.0f, 0.85f, 0.3f, 1.0f);
    // GUI coordinates are screen pixels: a strip across the top, tall enough for a fingertip's glance.
    const float width = static_cast<float>(Screen::width());
    // A height of 1080 gives 54 pixels; below 600 the minimum of 30 holds.
    const float height = std::max(30.0f, static_cast<float>(Screen::height()) * 0.05f);
    GUI::Box(Rect(0, 0, width, height), "");
    GUI::Label(Rect(0, 0, width, height), text, style);
}

// Stays true after the notice has timed out, as it looks at the store alone.
bool SaveNotice::Needed() {
    const SettingsStore& store = SettingsStore::Main();
    return !store.Problem().empty() || !store.Notice().empty();
}

bool SaveNotice::Show(World& world) {
    SceneObject* o = world.CreateObject("Save Notice");
    o->AddComponent<SaveNotice>();
    world.DontDestroyOnLoad(o);
    return true;
}

}  // namespace engine
