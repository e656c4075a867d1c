/*
 * Turns immediate-mode GUI calls into draw commands on the current GuiPass. Each call fetches the
 * pass through Pass(), maps its rectangle to the screen, and adds a background, text or picture
 * command with the colours in force at that moment, so a setter affects only the calls after it.
 * Button also registers its rectangle and asks the pass about presses. Outside an active pass,
 * drawing calls and setters do nothing and getters return defaults.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/GuiPass.h"
#include "engine/ui/detail/Painter.h"

namespace engine {

namespace {

using ui_detail::GuiCommand;
using ui_detail::GuiPass;

constexpr int kDefaultFontSize = 14;

// The gate for the calls below: callers must handle nullptr, which means there is no UiSystem, no
// pass, or one that is not active. The warning is logged once per run, so a misplaced call made
// every frame does not flood the log.
GuiPass* Pass() {
    UiSystem* ui = UiSystem::Current();
    GuiPass* pass = ui ? ui->guiPass() : nullptr;
    if (pass && pass->active) return pass;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("GUI: immediate-mode GUI calls work only inside OnGUI (during the GUI pass)");
    }
    return nullptr;
}

// Disabled elements are drawn at half their alpha.
Color Faded(const GuiPass& p, Color c) {
    if (!p.enabled) c.a *= 0.5f;
    return c;
}

void Background(GuiPass& p, const Rect& screen, const Ref<Sprite>& sprite, const GUIStyle& style, Color tint) {
    if (!sprite) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Sliced;
    c.rect = screen;
    c.sprite = sprite;
    const RectOffset& b = style.border;
    // One non-zero inset makes the style's border replace the sprite's on all four sides, so a
    // style with only left set has no border on the others. SpriteBorder takes left, bottom,
    // right, top, unlike the field order of RectOffset.
    c.border = (b.left || b.right || b.top || b.bottom) ? SpriteBorder{b.left, b.bottom, b.right, b.top} : sprite->border();
    c.borderScale = p.VerticalScale();
    c.color = Faded(p, tint);
    p.Add(std::move(c));
}

void Content(GuiPass& p, const Rect& screen, const std::string& text, const GUIStyle& style, Color textColor) {
    if (text.empty()) return;
    float k = p.VerticalScale();
    GuiCommand c;
    c.kind = GuiCommand::Kind::Text;
    const RectOffset& pad = style.padding;
    // Padding follows the vertical scale on both axes, like the font size: at scale 0.5 a padding
    // of 10 takes 5 screen pixels.
    c.rect = {screen.x + pad.left * k, screen.y + pad.top * k, screen.width - (pad.left + pad.right) * k,
              screen.height - (pad.top + pad.bottom) * k};
    c.text = text;
    c.pixelSize = static_cast<float>(style.fontSize > 0 ? style.fontSize : kDefaultFontSize) * k;
    c.alignment = style.alignment;
    c.wrap = style.wordWrap;
    c.clip = style.clipping;
    c.bold = style.bold;
    // Enlarged text is fitted to the padded rectangle, so this must come after the insets. Size,
    // wrap and bold are copied so the fit is computed for the text as it will be drawn.
    if (TextScale::Get() > 1.0f) {
        ui_detail::TextLayout layout;
        layout.pixelSize = c.pixelSize;
        layout.wrap = c.wrap;
        layout.bold = c.bold;
        c.pixelSize = ui_detail::FittedPixelSize(text, layout, c.rect.width, c.rect.height, TextScale::Get());
    }
    // The style's text colour, the content tint and the overall tint multiply together before the
    // disabled fade.
    c.color = Faded(p, textColor * p.contentColor * p.color);
    p.Add(std::move(c));
}

}  // namespace

Matrix4x4 GUI::matrix() {
    GuiPass* p = Pass();
    return p ? p->matrix : Matrix4x4::Identity();
}
void GUI::SetMatrix(const Matrix4x4& m) {
    if (GuiPass* p = Pass()) p->matrix = m;
}
int GUI::depth() {
    GuiPass* p = Pass();
    return p ? p->depth : 0;
}
void GUI::SetDepth(int d) {
    if (GuiPass* p = Pass()) p->depth = d;
}
Color GUI::color() {
    GuiPass* p = Pass();
    return p ? p->color : Color::White();
}
void GUI::SetColor(Color c) {
    if (GuiPass* p = Pass()) p->color = c;
}
Color GUI::backgroundColor() {
    GuiPass* p = Pass();
    return p ? p->backgroundColor : Color::White();
}
void GUI::SetBackgroundColor(Color c) {
    if (GuiPass* p = Pass()) p->backgroundColor = c;
}
Color GUI::contentColor() {
    GuiPass* p = Pass();
    return p ? p->contentColor : Color::White();
}
void GUI::SetContentColor(Color c) {
    if (GuiPass* p = Pass()) p->contentColor = c;
}
bool GUI::enabled() {
    GuiPass* p = Pass();
    return p ? p->enabled : true;
}
void GUI::SetEnabled(bool on) {
    if (GuiPass* p = Pass()) p->enabled = on;
}

// Makes the same test as Pass() but without the warning, so code can ask whether it is inside a
// pass.
bool GUI::inPass() {
    UiSystem* ui = UiSystem::Current();
    return ui && ui->guiPass() && ui->guiPass()->active;
}

void GUI::Box(const Rect& r, const std::string& text) { Box(r, text, GUIStyle::Box()); }
void GUI::Label(const Rect& r, const std::string& text) { Label(r, text, GUIStyle::Label()); }
bool GUI::Button(const Rect& r, const std::string& text) { return Button(r, text, GUIStyle::Button()); }

void GUI::Box(const Rect& r, const std::string& text, const GUIStyle& style) {
    GuiPass* p = Pass();
    if (!p) return;
    Rect screen = p->ToScreen(r);
    // The background is added before the text so that the text lies over it.
    Background(*p, screen, style.normal.background, style, p->backgroundColor * p->color);
    Content(*p, screen, text, style, style.normal.textColor);
}

void GUI::Label(const Rect& r, const std::string& text, const GUIStyle& style) {
    GuiPass* p = Pass();
    if (!p) return;
    Rect screen = p->ToScreen(r);
    // Unlike a box, a label ignores backgroundColor and takes only the overall tint.
    Background(*p, screen, style.normal.background, style, p->color);
    Content(*p, screen, text, style, style.normal.textColor);
}

bool GUI::Button(const Rect& r, const std::string& text, const GUIStyle& style) {
    GuiPass* p = Pass();
    if (!p) return false;
    Rect screen = p->ToScreen(r);
    // Registered even while the GUI is disabled; the enabled flag is applied only to the two
    // queries below.
    p->AddButton(screen);
    bool held = p->enabled && p->HeldIn(screen);
    bool pressed = p->enabled && p->ReleasedIn(screen);
    Color tint = p->backgroundColor * p->color;
    const Ref<Sprite>* background = &style.normal.background;
    if (held) {
        // The held text colour applies whether or not there is a held picture; only the darkening
        // depends on it.
        if (style.active.background) background = &style.active.background;
        else tint = tint * Color(0.8f, 0.8f, 0.8f, 1.0f);  // no held picture: darken the normal one
    }
    Background(*p, screen, *background, style, tint);
    Content(*p, screen, text, style, held ? style.active.textColor : style.normal.textColor);
    return pressed;
}

namespace {
/// The rectangle and texture coordinates of a picture of this aspect drawn in a scale mode.
void Place(GuiCommand& c, Rect screen, float aspect, ScaleMode mode) {
    float rectAspect = screen.height > 0 ? screen.width / screen.height : 1.0f;
    if (mode == ScaleMode::ScaleToFit) {
        // A square picture in a 200 x 100 rectangle gets w = min(200, 100) = 100 and h = 100, and
        // is centred with 50 pixels free on each side.
        float w = Mathf::Min(screen.width, screen.height * aspect), h = w / aspect;
        screen = {screen.x + (screen.width - w) * 0.5f, screen.y + (screen.height - h) * 0.5f, w, h};
    } else if (mode == ScaleMode::ScaleAndCrop) {
        if (rectAspect > aspect) {  // wider rectangle: crop top and bottom
            // A square picture in a 200 x 100 rectangle has v = 1 / 2, so v runs from 0.25 to 0.75
            // and the middle half of its height fills the rectangle.
            float v = aspect / rectAspect;
            c.uv0 = {0, (1 - v) * 0.5f};
            c.uv1 = {1, (1 + v) * 0.5f};
        } else {
            // The opposite case: a 2:1 picture in a square rectangle shows u from 0.25 to 0.75,
            // cropping the sides.
            float u = rectAspect / aspect;
            c.uv0 = {(1 - u) * 0.5f, 0};
            c.uv1 = {(1 + u) * 0.5f, 1};
        }
    }
    // StretchToFill takes neither branch, so the rectangle and the command's texture coordinates
    // stay as they were.
    c.rect = screen;
}

// An empty picture counts as square, which keeps Place from dividing by a zero aspect.
float AspectOf(int width, int height) {
    return height > 0 && width > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}
}  // namespace

void GUI::DrawTexture(const Rect& r, const Sprite* texture, ScaleMode mode) {
    GuiPass* p = Pass();
    // The pass is fetched first, so a null texture outside a pass still triggers the warning.
    if (!p || !texture) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Image;
    // The cast only fits the command's non-const reference; nothing here changes the sprite.
    c.sprite = const_cast<Sprite*>(texture);
    c.color = Faded(*p, p->color);
    Place(c, p->ToScreen(r), AspectOf(texture->width(), texture->height()), mode);
    p->Add(std::move(c));
}

void GUI::DrawTexture(const Rect& r, Texture* texture, ScaleMode mode) {
    GuiPass* p = Pass();
    if (!p || !texture) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Image;
    c.texture = texture;
    // Pictures take the overall tint and the disabled fade, but neither backgroundColor nor
    // contentColor.
    c.color = Faded(*p, p->color);
    Place(c, p->ToScreen(r), AspectOf(texture->width(), texture->height()), mode);
    p->Add(std::move(c));
}

}  // namespace engine
