#pragma once
// Painter: how UI elements and immediate-mode GUI commands become Dear ImGui draw-list
// geometry (private to engine/ui). Coordinates here are ImGui's: pixels, origin top-left,
// y down. The retained canvases go to the background draw list, the immediate-mode GUI to
// the foreground one, so both are drawn by the GUI renderer of the window.

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAnchor.h"

#include <imgui.h>

#include <string>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace engine::ui_detail {

/// A laid-out line of text: a range of the text and its width in pixels.
struct TextLine {
    const char* begin;
    const char* end;
    float width;
};

/// Where text painting lays out its lines: owned by the UI system and reused, so painting a
/// frame's text allocates nothing once the longest text has been laid out.
using TextLines = std::vector<TextLine>;

struct PaintContext {
    ImDrawList* list = nullptr;
    float screenHeight = 0.0f;  ///< pixels, to turn the UI's y-up into ImGui's y-down
    TextLines* lines = nullptr; ///< text layout scratch
};

/// An element's rectangle on screen in ImGui coordinates.
struct ScreenQuad {
    ImVec2 corners[4];        ///< top-left, top-right, bottom-right, bottom-left
    ImVec2 min, max;          ///< bounds
    bool axisAligned = true;  ///< not rotated
    float pixelsPerUnitX = 1.0f, pixelsPerUnitY = 1.0f;  ///< screen pixels per local unit
};

/// The local rectangle (relative to the transform position, y up) of a transform on screen.
ScreenQuad QuadOf(const Transform& t, const Rect& local, float screenHeight);

ImU32 ToImColor(Color c);

/// A sprite over [min, max] with these texture coordinates; without a texture (no sprite,
/// or headless) a plain rectangle of the colour.
void PaintImage(ImDrawList* list, const Sprite* sprite, ImVec2 min, ImVec2 max, ImVec2 uv0, ImVec2 uv1, ImU32 color);
/// The same with a GUI texture id (0: a plain rectangle).
void PaintImage(ImDrawList* list, ImTextureID texture, ImVec2 min, ImVec2 max, ImVec2 uv0, ImVec2 uv1, ImU32 color);
/// A sprite over a (possibly rotated) quad.
void PaintQuad(ImDrawList* list, const Sprite* sprite, const ScreenQuad& quad, ImU32 color);
/// A 9-sliced sprite: its border (sprite pixels x borderScale) keeps its size.
void PaintSliced(ImDrawList* list, const Sprite* sprite, const SpriteBorder& border, ImVec2 min, ImVec2 max,
                 float borderScale, ImU32 color);

struct TextLayout {
    float pixelSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool clip = true;
    bool bold = false;
    float lineSpacing = 1.0f;
    float outlinePixels = 0.0f;  ///< outline thickness; 0: none
    ImU32 outlineColor = 0;
};
/// Text laid out in [min, max]: wrapped at the width when layout.wrap, aligned, cut at the
/// rectangle when layout.clip. lines is scratch (its content is replaced).
void PaintText(ImDrawList* list, const std::string& text, ImVec2 min, ImVec2 max, const TextLayout& layout, ImU32 color,
               TextLines& lines);
/// Size of the laid-out text (wrapWidth <= 0: no wrapping).
ImVec2 MeasureText(const std::string& text, const TextLayout& layout, float wrapWidth);
/// The largest pixel size from layout.pixelSize up to layout.pixelSize × scale at which the
/// text, laid out as layout says, fits a width × height box; layout.pixelSize when even that
/// does not fit or scale <= 1 (TextScale: large text never shrinks below its own size).
float FittedPixelSize(const std::string& text, const TextLayout& layout, float width, float height, float scale);

}  // namespace engine::ui_detail
