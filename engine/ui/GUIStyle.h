#pragma once
// GUIStyle: the look of an immediate-mode GUI element (GUI.h) — background picture, text
// colour, font size, alignment — settable from scene data as a component field:
//   "p1": { "normal": { "background": "ui/round#2266ccff", "textColor": "#ffffff" },
//           "fontSize": 40, "alignment": "MiddleCenter" }
// Sizes are GUI pixels before the GUI matrix.

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

template <typename S>
class StructBuilder;

/// The look in one state (at rest, or held).
struct GUIStyleState {
    /// Stretched over the rectangle (9-sliced); none: no background. A plain colour is the
    /// sprite "white#rrggbb[aa]", a rounded one "ui/round#rrggbb[aa]".
    Ref<Sprite> background;
    Color textColor = Color::White();
    static void Reflect(StructBuilder<GUIStyleState>& s);
};

/// Insets in GUI pixels.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    static void Reflect(StructBuilder<RectOffset>& s);
};

struct GUIStyle {
    GUIStyleState normal;          ///< at rest
    GUIStyleState active;          ///< while a button is held; without a background, normal's darkened
    RectOffset border;             ///< 9-slice border of the background in its pixels; zero: the sprite's own
    RectOffset padding;            ///< text inset
    int fontSize = 0;              ///< 0: 14
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool clipping = true;          ///< text is cut at the rectangle

    static void Reflect(StructBuilder<GUIStyle>& s);

    /// Default looks of boxes, buttons and labels.
    static const GUIStyle& Box();
    static const GUIStyle& Button();
    static const GUIStyle& Label();
};

}  // namespace engine
