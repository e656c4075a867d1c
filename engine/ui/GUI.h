#pragma once
// GUI: the immediate-mode GUI for components' OnGUI.
//
//  - Rectangles are GUI coordinates: pixels from the top-left corner of the screen, y down,
//    before the GUI matrix. Negative sizes grow left / up from (x, y).
//  - matrix maps GUI coordinates to the screen (a layout made for 2048 x 1536 drawn on a
//    1024 x 768 screen: SetMatrix(Matrix4x4::Scale({0.5f, 0.5f, 1}))). Text sizes follow its
//    vertical scale; rotations are not drawn (rectangles take their bounds).
//  - Button returns true in the pass in which a pointer that went down inside its rectangle
//    is released inside it (the usual immediate-GUI click), one pass only.
//  - Every pass starts with the identity matrix, depth 0, white colours and enabled. Depth
//    holds until changed: lower depth draws in front (commands of equal depth in call order).
//    The whole immediate-mode GUI draws over the retained canvases.
//  - Outside a GUI pass (BeginGUI..EndGUI) the calls do nothing and Button returns false.
// Headless the same layout, hit testing and presses run; nothing is drawn.

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Matrix4x4.h"
#include "engine/ui/GUIStyle.h"

#include <string>

namespace engine {

class Sprite;
class Texture;

enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

class GUI {
public:
    static Matrix4x4 matrix();
    static void SetMatrix(const Matrix4x4& m);
    static int depth();
    static void SetDepth(int d);
    /// Tint of everything drawn.
    static Color color();
    static void SetColor(Color c);
    /// Tint of backgrounds (boxes, buttons).
    static Color backgroundColor();
    static void SetBackgroundColor(Color c);
    /// Tint of text.
    static Color contentColor();
    static void SetContentColor(Color c);
    /// While false, buttons draw but never return true.
    static bool enabled();
    static void SetEnabled(bool on);

    static void Box(const Rect& r, const std::string& text);
    static void Box(const Rect& r, const std::string& text, const GUIStyle& style);
    static void Label(const Rect& r, const std::string& text);
    static void Label(const Rect& r, const std::string& text, const GUIStyle& style);
    static bool Button(const Rect& r, const std::string& text);
    static bool Button(const Rect& r, const std::string& text, const GUIStyle& style);
    /// The whole texture over the rectangle; nothing for a null texture.
    static void DrawTexture(const Rect& r, const Sprite* texture, ScaleMode mode = ScaleMode::StretchToFill);
    /// The same for a render-layer texture (engine/render/Texture.h).
    static void DrawTexture(const Rect& r, Texture* texture, ScaleMode mode = ScaleMode::StretchToFill);

    /// True inside a GUI pass.
    static bool inPass();
};

}  // namespace engine
