#pragma once
// GuiPass: the state of one immediate-mode GUI pass — matrix, depth, colours, the pointers
// of the pass and the draw commands recorded by GUI calls, drawn in depth order at its end
// (private to engine/ui). Screen coordinates here are GUI screen pixels: top-left, y down.

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <vector>

struct ImDrawList;

namespace engine::ui_detail {

struct TextLine;

/// A pointer as the GUI sees it.
struct GuiPointer {
    Vector2 press;     ///< where it went down
    Vector2 position;  ///< where it is now (or was released)
};

struct GuiCommand {
    enum class Kind { Image, Sliced, Text } kind = Kind::Image;
    int depth = 0;
    int order = 0;
    Rect rect;                      ///< screen
    Vector2 uv0{0, 0}, uv1{1, 1};
    Ref<Sprite> sprite;             ///< none: a plain rectangle
    Ref<Texture> texture;           ///< a render-layer texture instead of a sprite
    bool plainWithoutSprite = true; ///< false: nothing is drawn when the sprite is missing
    SpriteBorder border;            ///< Sliced: the border to keep (sprite pixels)
    float borderScale = 1.0f;
    Color color = Color::White();
    std::string text;
    float pixelSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false, clip = true, bold = false;
};

class GuiPass {
public:
    void Begin(std::vector<GuiPointer> held, std::vector<GuiPointer> released);
    /// Draws the recorded commands (lower depth in front) into the list, when given; text is
    /// laid out in lines (scratch, see Painter.h).
    void End(ImDrawList* list, std::vector<TextLine>& lines);

    bool active = false;
    Matrix4x4 matrix;
    int depth = 0;
    Color color = Color::White(), backgroundColor = Color::White(), contentColor = Color::White();
    bool enabled = true;

    /// GUI rectangle to screen bounds (sizes made positive).
    Rect ToScreen(const Rect& gui) const;
    /// Vertical scale of the matrix (text sizes follow it).
    float VerticalScale() const;
    /// A pointer went down in r and was released in r during this pass.
    bool ReleasedIn(const Rect& screen) const;
    /// A pointer went down in r and is held over it now.
    bool HeldIn(const Rect& screen) const;

    void Add(GuiCommand command);
    /// Notes a button's screen rectangle (where a press reaches it).
    void AddButton(const Rect& screen) { buttons_.push_back(screen); }
    /// The commands so far in the order they will be drawn (back to front).
    std::vector<const GuiCommand*> DrawOrder() const;

    /// What the last finished pass drew and where its buttons were (screen rectangles, GUI
    /// coordinates): kept until the next pass ends, for tools and layout tests.
    const std::vector<GuiCommand>& lastCommands() const { return lastCommands_; }
    const std::vector<Rect>& lastButtons() const { return lastButtons_; }

private:
    std::vector<GuiPointer> held_, released_;
    std::vector<GuiCommand> commands_;
    std::vector<Rect> buttons_;
    std::vector<GuiCommand> lastCommands_;
    std::vector<Rect> lastButtons_;
};

}  // namespace engine::ui_detail
