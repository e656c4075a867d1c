/*
 * Records drawing requests during a GUI pass and paints them when the pass ends. Begin resets the
 * state that GUI calls read and change, Add stamps a command with the depth current at that
 * moment, and End sorts the commands and passes them to the painter. ReleasedIn and HeldIn look at
 * the pointers handed to Begin, so they find nothing once End has cleared them.
 */
#include "engine/ui/detail/GuiPass.h"

#include "engine/ui/detail/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::ui_detail {

void GuiPass::Begin(std::vector<GuiPointer> held, std::vector<GuiPointer> released) {
    active = true;
    matrix = Matrix4x4::Identity();
    depth = 0;
    color = backgroundColor = contentColor = Color::White();
    enabled = true;
    held_ = std::move(held);
    released_ = std::move(released);
    commands_.clear();
    buttons_.clear();
}

void GuiPass::End(ImDrawList* list, TextLines& lines) {
    // Without a list nothing is painted, yet the pass still closes and its commands become the
    // last finished ones.
    if (list) {
        for (const GuiCommand* c : DrawOrder()) {
            ImVec2 min(c->rect.x, c->rect.y), max(c->rect.XMax(), c->rect.YMax());
            ImU32 col = ToImColor(c->color);
            const Sprite* sprite = c->sprite.Get();
            switch (c->kind) {
                case GuiCommand::Kind::Image:
                    // A texture wins over a sprite; with neither, plainWithoutSprite chooses
                    // between a plain rectangle and nothing.
                    if (Texture* texture = c->texture.Get())
                        PaintImage(list, static_cast<ImTextureID>(texture->GuiTextureId()), min, max, ImVec2(c->uv0.x, c->uv0.y),
                                   ImVec2(c->uv1.x, c->uv1.y), col);
                    else if (sprite || c->plainWithoutSprite)
                        PaintImage(list, sprite, min, max, ImVec2(c->uv0.x, c->uv0.y), ImVec2(c->uv1.x, c->uv1.y), col);
                    break;
                case GuiCommand::Kind::Sliced:
                    if (sprite) PaintSliced(list, sprite, c->border, min, max, c->borderScale, col);
                    break;
                case GuiCommand::Kind::Text: {
                    TextLayout layout;
                    layout.pixelSize = c->pixelSize;
                    layout.alignment = c->alignment;
                    layout.wrap = c->wrap;
                    layout.clip = c->clip;
                    layout.bold = c->bold;
                    PaintText(list, c->text, min, max, layout, col, lines);
                    break;
                }
            }
        }
    }
    active = false;
    lastCommands_.swap(commands_);  // the buffers are reused: no allocation per frame
    lastButtons_.swap(buttons_);
    // Clearing must follow the swap: these now hold the pass before, while the commands just drawn
    // live on in lastCommands_.
    commands_.clear();
    buttons_.clear();
    held_.clear();
    released_.clear();
}

// The pointers refer into commands_, so they go stale at the next Add that grows it.
std::vector<const GuiCommand*> GuiPass::DrawOrder() const {
    std::vector<const GuiCommand*> order;
    order.reserve(commands_.size());
    // Recording order matters to the stable sort: depths 0, 5, 0 come out as 5, first 0, second 0,
    // so later commands cover earlier ones of equal depth.
    for (const GuiCommand& c : commands_) order.push_back(&c);
    // Higher depth first, so lower depth ends up in front.
    std::stable_sort(order.begin(), order.end(), [](const GuiCommand* a, const GuiCommand* b) { return a->depth > b->depth; });
    return order;
}

// Bounds of the four transformed corners: a rotated rectangle gives its enclosing box, and x 10,
// width 20 mirrored by -1 gives x -30, width 20.
Rect GuiPass::ToScreen(const Rect& gui) const {
    Vector3 corners[4] = {matrix.MultiplyPoint3x4({gui.x, gui.y, 0}), matrix.MultiplyPoint3x4({gui.XMax(), gui.y, 0}),
                          matrix.MultiplyPoint3x4({gui.x, gui.YMax(), 0}), matrix.MultiplyPoint3x4({gui.XMax(), gui.YMax(), 0})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

float GuiPass::VerticalScale() const {
    float x = matrix.At(0, 1), y = matrix.At(1, 1), z = matrix.At(2, 1);
    return std::sqrt(x * x + y * y + z * z);
}

// Just the two end points count: a pointer that slid out and came back before release still
// matches.
bool GuiPass::ReleasedIn(const Rect& r) const {
    for (const GuiPointer& p : released_)
        if (r.Contains(p.press) && r.Contains(p.position)) return true;
    return false;
}

bool GuiPass::HeldIn(const Rect& r) const {
    for (const GuiPointer& p : held_)
        if (r.Contains(p.press) && r.Contains(p.position)) return true;
    return false;
}

void GuiPass::Add(GuiCommand command) {
    command.depth = depth;
    command.order = static_cast<int>(commands_.size());
    commands_.push_back(std::move(command));
}

}  // namespace engine::ui_detail
