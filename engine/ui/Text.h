#pragma once
// Text: a label drawn inside the element's rectangle.
//
// fontSize is in canvas units (pixels times the canvas scale on screen). The font is DejaVu
// Sans (regular and bold) when the system has it, else the GUI's built-in font scaled.
// Lines wrap at the rectangle's width (horizontalOverflow Wrap) and are cut at its edges
// (verticalOverflow Truncate), or run past it with Overflow.
// An outline (outlineWidth > 0) draws the glyphs in outlineColor around the text first, so
// it reads over any background (white text in a dark outline keeps a high contrast on sky,
// road and buildings alike).

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text final : public Graphic {
    OVERTAKE_COMPONENT(Text)
public:
    Text();

    std::string text;                                   ///< (setting)
    int fontSize = 14;                                  ///< canvas units (setting)
    FontStyle fontStyle = FontStyle::Normal;            ///< (setting)
    TextAnchor alignment = TextAnchor::UpperLeft;       ///< (setting)
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;  ///< (setting)
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;    ///< (setting)
    float lineSpacing = 1.0f;                           ///< line height factor (setting)
    float outlineWidth = 0.0f;                          ///< canvas units; 0: no outline (setting)
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};         ///< (setting)

    void SetText(const std::string& value) { text = value; }
    /// Width and height the text takes at its drawn size and wrap width, canvas units.
    Vector2 PreferredSize() const;
    /// The font size it is drawn at, canvas units: fontSize grown by the UI-wide TextScale as
    /// far as the rectangle holds it (fontSize itself at scale 1).
    float DrawnFontSize() const;

    void Paint(ui_detail::PaintContext& ctx) const override;

private:
    /// DrawnFontSize's last answer and what it was measured for (run-time state).
    struct FittedSize {
        std::string text;
        float width = -1.0f, height = -1.0f;
        int fontSize = 0, generation = -1;
        float size = 0.0f;
    };
    mutable FittedSize fitted_;
};

}  // namespace engine
