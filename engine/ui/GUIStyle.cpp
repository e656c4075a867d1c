/*
 * Names the style fields for scene data and builds the default looks. Each default sits in its own
 * function-local static that is rebuilt on every call, so a reference stays valid but its contents
 * are overwritten by the next call of the same function. Copy the style before changing it.
 */
#include "engine/ui/GUIStyle.h"

#include "engine/data/Reflect.h"
#include "engine/ui/detail/UiEnumNames.h"

namespace engine {

void GUIStyleState::Reflect(StructBuilder<GUIStyleState>& s) {
    s.Field("background", &GUIStyleState::background);
    s.Field("textColor", &GUIStyleState::textColor);
}

void RectOffset::Reflect(StructBuilder<RectOffset>& s) {
    s.Field("left", &RectOffset::left);
    s.Field("right", &RectOffset::right);
    s.Field("top", &RectOffset::top);
    s.Field("bottom", &RectOffset::bottom);
}

void GUIStyle::Reflect(StructBuilder<GUIStyle>& s) {
    s.Field("normal", &GUIStyle::normal);
    s.Field("active", &GUIStyle::active);
    s.Field("border", &GUIStyle::border);
    s.Field("padding", &GUIStyle::padding);
    s.Field("fontSize", &GUIStyle::fontSize);
    s.Field("bold", &GUIStyle::bold);
    s.Field("alignment", &GUIStyle::alignment);
    s.Field("wordWrap", &GUIStyle::wordWrap);
    s.Field("clipping", &GUIStyle::clipping);
}

namespace {
// A null name leaves that state without a background, which for the active state makes Button
// darken the normal picture.
GUIStyle MakeStyle(const char* background, const char* activeBackground, TextAnchor alignment, bool wrap) {
    GUIStyle s;
    if (background) s.normal.background = Assets::Find<Sprite>(background);
    if (activeBackground) s.active.background = Assets::Find<Sprite>(activeBackground);
    s.active.textColor = Color::White();
    // The order is left, right, top, bottom: 6 at the sides, 4 above and below.
    s.padding = {6, 6, 4, 4};
    s.alignment = alignment;
    s.wordWrap = wrap;
    return s;
}
}  // namespace

// Sprites are looked up on each call: a test may have cleared the asset cache.
const GUIStyle& GUIStyle::Box() {
    static GUIStyle s;
    s = MakeStyle("ui/round#1a1a1acc", nullptr, TextAnchor::UpperCenter, false);
    return s;
}

const GUIStyle& GUIStyle::Button() {
    static GUIStyle s;
    s = MakeStyle("ui/round#4a4a4ae6", "ui/round#2a2a2ae6", TextAnchor::MiddleCenter, false);
    return s;
}

const GUIStyle& GUIStyle::Label() {
    static GUIStyle s;
    s = MakeStyle(nullptr, nullptr, TextAnchor::UpperLeft, true);
    // Clears the padding MakeStyle set, so label text starts right at the rectangle's edge.
    s.padding = {};
    return s;
}

}  // namespace engine
