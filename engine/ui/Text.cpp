/*
 * Measures and paints a label through the ui_detail text functions. LayoutOf gathers the settings
 * in one place, so measuring and painting work from the same wrapping, style and line spacing.
 * PreferredSize and Paint both take their font size from DrawnFontSize, which remembers its last
 * fitted answer; the first then works in canvas units and the second in screen pixels.
 */
#include "engine/ui/Text.h"

#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/detail/Painter.h"
#include "engine/ui/detail/UiEnumNames.h"

#include <cmath>

OVERTAKE_ENUM_NAMES(engine::FontStyle, {{"Normal", 0}, {"Bold", 1}})
OVERTAKE_ENUM_NAMES(engine::HorizontalWrapMode, {{"Wrap", 0}, {"Overflow", 1}})
OVERTAKE_ENUM_NAMES(engine::VerticalWrapMode, {{"Truncate", 0}, {"Overflow", 1}})

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Inherit<Graphic>();
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("fontStyle", &Text::fontStyle);
    t.Field("alignment", &Text::alignment);
    t.Field("horizontalOverflow", &Text::horizontalOverflow);
    t.Field("verticalOverflow", &Text::verticalOverflow);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Field("outlineWidth", &Text::outlineWidth);
    t.Field("outlineColor", &Text::outlineColor);
    t.Message("SetText", &Text::SetText);
}
OVERTAKE_REGISTER_COMPONENT(Text)

// Dark grey, the usual default of UI text.
Text::Text() { color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

namespace {
ui_detail::TextLayout LayoutOf(const Text& t, float fontUnits, float pixelsPerUnit) {
    ui_detail::TextLayout layout;
    layout.pixelSize = fontUnits * pixelsPerUnit;
    layout.alignment = t.alignment;
    layout.wrap = t.horizontalOverflow == HorizontalWrapMode::Wrap;
    layout.clip = t.verticalOverflow == VerticalWrapMode::Truncate;
    layout.bold = t.fontStyle == FontStyle::Bold;
    layout.lineSpacing = t.lineSpacing;
    if (t.outlineWidth > 0.0f) {
        // A positive outline is at least one unit of the target space: 0.5 at 1.2 pixels per unit
        // gives 0.6, raised to 1.
        layout.outlinePixels = std::fmax(1.0f, t.outlineWidth * pixelsPerUnit);
        layout.outlineColor = ui_detail::ToImColor(t.outlineColor);
    }
    return layout;
}
}  // namespace

float Text::DrawnFontSize() const {
    const float base = static_cast<float>(fontSize);
    const float scale = TextScale::Get();
    if (scale <= 1.0f || text.empty()) return base;
    const Rect r = RectTransform::LocalRectOf(transform());
    FittedSize& f = fitted_;
    // The initial generation of -1 matches no real one, since those count up from 0, so the first
    // call to get here measures.
    if (f.generation != TextScale::generation() || f.fontSize != fontSize || f.width != r.width || f.height != r.height ||
        f.text != text) {
        f = {text, r.width, r.height, fontSize, TextScale::generation(),
             ui_detail::FittedPixelSize(text, LayoutOf(*this, base, 1.0f), r.width, r.height, scale)};
    }
    return f.size;
}

Vector2 Text::PreferredSize() const {
    Rect r = RectTransform::LocalRectOf(transform());
    ImVec2 size = ui_detail::MeasureText(text, LayoutOf(*this, DrawnFontSize(), 1.0f), r.width);
    return {size.x, size.y};
}

void Text::Paint(ui_detail::PaintContext& ctx) const {
    using namespace ui_detail;
    ImU32 col = ToImColor(drawColor());
    // Returns before the outline as well: a text colour with zero alpha hides the whole label,
    // whatever outlineColor is.
    if (text.empty() || (col >> IM_COL32_A_SHIFT) == 0) return;
    ScreenQuad q = QuadOf(transform(), RectTransform::LocalRectOf(transform()), ctx.screenHeight);
    // The vertical scale applies to font size and outline alike: 14 units at 2 pixels per unit ask
    // for 28 pixels.
    PaintText(ctx.list, text, q.min, q.max, LayoutOf(*this, DrawnFontSize(), q.pixelsPerUnitY), col, *ctx.lines);
}

}  // namespace engine
