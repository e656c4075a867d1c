/*
 * Turns sprites, quads and text into Dear ImGui draw-list calls. Sprites end in PaintImage unless
 * the quad is rotated, and a missing texture becomes a filled shape of the same colour. PaintText
 * and MeasureText both break text with ForEachLine, so they agree on the lines for the same width
 * and size, and FittedPixelSize searches for a size by measuring repeatedly. Text depends on
 * UiFont: without a font, painting does nothing and measuring gives zero.
 */
#include "engine/ui/detail/Painter.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/detail/GuiFonts.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::ui_detail {

ScreenQuad QuadOf(const Transform& t, const Rect& local, float screenHeight) {
    Vector3 world[4] = {t.TransformPoint({local.x, local.YMax(), 0}), t.TransformPoint({local.XMax(), local.YMax(), 0}),
                        t.TransformPoint({local.XMax(), local.y, 0}), t.TransformPoint({local.x, local.y, 0})};
    ScreenQuad q;
    // Flips y up into y down: on a screen 600 high, y 100 becomes 500.
    for (int i = 0; i < 4; ++i) q.corners[i] = ImVec2(world[i].x, screenHeight - world[i].y);
    q.min = q.max = q.corners[0];
    for (const ImVec2& c : q.corners) {
        q.min = ImVec2(std::fmin(q.min.x, c.x), std::fmin(q.min.y, c.y));
        q.max = ImVec2(std::fmax(q.max.x, c.x), std::fmax(q.max.y, c.y));
    }
    // The top edge must be level and the left edge upright, within a hundredth of a pixel, which
    // absorbs float error from the transform.
    q.axisAligned = std::fabs(q.corners[0].y - q.corners[1].y) < 0.01f && std::fabs(q.corners[0].x - q.corners[3].x) < 0.01f;
    Vector3 lossy = t.lossyScale();
    // The sign is dropped, so a mirrored element still reports positive pixels per unit.
    q.pixelsPerUnitX = std::fabs(lossy.x);
    q.pixelsPerUnitY = std::fabs(lossy.y);
    return q;
}

ImU32 ToImColor(Color c) {
    // Clamping keeps a channel within its byte, as a larger value would spill into its neighbour
    // when packed; adding 0.5 rounds to nearest, so 0.5 becomes 128.
    auto channel = [](float v) { return static_cast<ImU32>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

namespace {
ImTextureID TextureOf(const Sprite* sprite) {
    uintptr_t id = sprite ? sprite->textureId() : 0;
    return reinterpret_cast<ImTextureID>(id);
}
}  // namespace

void PaintImage(ImDrawList* list, ImTextureID texture, ImVec2 min, ImVec2 max, ImVec2 uv0, ImVec2 uv1, ImU32 color) {
    // Empty and inverted rectangles are dropped here, which lets PaintSliced pass on pieces of
    // zero size unchecked.
    if (max.x <= min.x || max.y <= min.y) return;
    if (texture) list->AddImage(texture, min, max, uv0, uv1, color);
    else list->AddRectFilled(min, max, color);
}

void PaintImage(ImDrawList* list, const Sprite* sprite, ImVec2 min, ImVec2 max, ImVec2 uv0, ImVec2 uv1, ImU32 color) {
    PaintImage(list, TextureOf(sprite), min, max, uv0, uv1, color);
}

void PaintQuad(ImDrawList* list, const Sprite* sprite, const ScreenQuad& q, ImU32 color) {
    if (q.axisAligned) {
        PaintImage(list, sprite, q.min, q.max, ImVec2(0, 0), ImVec2(1, 1), color);
        return;
    }
    if (ImTextureID tex = TextureOf(sprite))
        list->AddImageQuad(tex, q.corners[0], q.corners[1], q.corners[2], q.corners[3], ImVec2(0, 0), ImVec2(1, 0),
                           ImVec2(1, 1), ImVec2(0, 1), color);
    else
        list->AddQuadFilled(q.corners[0], q.corners[1], q.corners[2], q.corners[3], color);
}

void PaintSliced(ImDrawList* list, const Sprite* sprite, const SpriteBorder& b, ImVec2 min, ImVec2 max,
                 float borderScale, ImU32 color) {
    // With no border the sprite is stretched whole; the size checks also protect the divisions by
    // sw and sh below.
    if (!sprite || b.IsZero() || sprite->width() <= 0 || sprite->height() <= 0) {
        PaintImage(list, sprite, min, max, ImVec2(0, 0), ImVec2(1, 1), color);
        return;
    }
    float w = max.x - min.x, h = max.y - min.y;
    float left = b.left * borderScale, right = b.right * borderScale;
    float top = b.top * borderScale, bottom = b.bottom * borderScale;
    // Borders wider than the rectangle shrink together.
    if (left + right > w && left + right > 0) {
        // One factor for both sides keeps their proportion: borders of 30 and 10 in a width of 20
        // give k = 0.5, so 15 and 5, and the middle column vanishes.
        float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > h && top + bottom > 0) {
        float k = h / (top + bottom);
        top *= k;
        bottom *= k;
    }
    float sw = static_cast<float>(sprite->width()), sh = static_cast<float>(sprite->height());
    float xs[4] = {min.x, min.x + left, max.x - right, max.x};
    float ys[4] = {min.y, min.y + top, max.y - bottom, max.y};
    // Texture cuts use the unscaled border, unlike the screen cuts above: 16 pixels on each side
    // of a 64 pixel sprite cut at 0.25 and 0.75, however much the borders shrank.
    float us[4] = {0, b.left / sw, 1 - b.right / sw, 1};
    float vs[4] = {0, b.top / sh, 1 - b.bottom / sh, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            PaintImage(list, sprite, ImVec2(xs[col], ys[row]), ImVec2(xs[col + 1], ys[row + 1]), ImVec2(us[col], vs[row]),
                       ImVec2(us[col + 1], vs[row + 1]), color);
}

// [SECTION] text

namespace {

// Steps over one UTF-8 character: continuation bytes have the form 10xxxxxx, so skipping them
// avoids cutting a character in half. p must be before end.
const char* NextUtf8(const char* p, const char* end) {
    ++p;
    while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80) ++p;
    return p;
}

/// Calls visit(TextLine) for each line of a text in order: its own lines, each wrapped at
/// wrapWidth when that is positive.
template <typename Visit>
void ForEachLine(ImFont* font, const std::string& text, float size, float wrapWidth, Visit&& visit) {
    const char* s = text.c_str();
    const char* end = s + text.size();
    // The wrap call takes a factor on the font's own size, not pixels: 24 pixel text from a 48
    // pixel font gives 0.5.
    float scale = size / font->FontSize;
    auto width = [&](const char* b, const char* e) {
        while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;  // trailing blanks take no room
        return font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x;
    };
    while (true) {
        const char* lineEnd = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
        if (!lineEnd) lineEnd = end;
        // An empty line takes the other branch, so it is still visited once, with width 0, and
        // keeps its height in the block.
        if (wrapWidth > 0.0f && s < lineEnd) {
            const char* p = s;
            while (p < lineEnd) {
                const char* w = font->CalcWordWrapPositionA(scale, p, lineEnd, wrapWidth);
                // Moving on by at least one character also guarantees that the loop ends.
                if (w <= p) w = NextUtf8(p, lineEnd);  // a glyph wider than the line still goes
                visit(TextLine{p, w, width(p, w)});
                // Blanks at a wrap point are skipped so the next piece starts with a word; blanks
                // that open one of the text's own lines stay.
                p = w;
                while (p < lineEnd && (*p == ' ' || *p == '\t')) ++p;
            }
        } else {
            visit(TextLine{s, lineEnd, width(s, lineEnd)});
        }
        // A newline at the very end is not yet the end of the text, so "a\n" yields two lines, the
        // second empty.
        if (lineEnd >= end) break;
        s = lineEnd + 1;
    }
}

}  // namespace

void PaintText(ImDrawList* list, const std::string& text, ImVec2 min, ImVec2 max, const TextLayout& layout, ImU32 color,
               TextLines& lines) {
    ImFont* font = UiFont(layout.bold);
    // A fully transparent text colour skips the outline too, and on this early return lines keeps
    // its old content.
    if (!font || text.empty() || layout.pixelSize <= 0.0f || (color >> IM_COL32_A_SHIFT) == 0) return;
    float w = max.x - min.x, h = max.y - min.y;
    // All lines first: the block's height places the first one.
    lines.clear();
    // The stored lines point into text, so text must stay unchanged until the drawing loop is
    // done.
    ForEachLine(font, text, layout.pixelSize, layout.wrap ? w : 0.0f, [&lines](const TextLine& l) { lines.push_back(l); });
    float lineHeight = layout.pixelSize * layout.lineSpacing;
    float totalHeight = lineHeight * static_cast<float>(lines.size());
    // A block taller than the rectangle makes the difference negative: height 20, block 30 and
    // factor 0.5 start 5 pixels above min.y.
    float y = min.y + (h - totalHeight) * VerticalFactorFromTop(layout.alignment);
    ImVec4 clip(min.x, min.y, max.x, max.y);
    for (const TextLine& line : lines) {
        float x = min.x + (w - line.width) * HorizontalFactor(layout.alignment);
        // Glyphs start on whole pixels, but y itself keeps its fraction, so rounding does not add
        // up from line to line.
        const ImVec2 at(std::floor(x), std::floor(y));
        if (layout.outlinePixels > 0.0f && (layout.outlineColor >> IM_COL32_A_SHIFT) != 0) {
            // The glyphs at the eight neighbouring offsets, under the text.
            const float d = layout.outlinePixels;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx != 0 || dy != 0)
                        list->AddText(font, layout.pixelSize, ImVec2(at.x + d * static_cast<float>(dx), at.y + d * static_cast<float>(dy)),
                                      layout.outlineColor, line.begin, line.end, 0.0f, layout.clip ? &clip : nullptr);
        }
        list->AddText(font, layout.pixelSize, at, color, line.begin, line.end, 0.0f, layout.clip ? &clip : nullptr);
        y += lineHeight;
    }
}

// wrapWidth counts only when layout.wrap is set. The height is lines times line height, blank
// lines included.
ImVec2 MeasureText(const std::string& text, const TextLayout& layout, float wrapWidth) {
    ImFont* font = UiFont(layout.bold);
    if (!font || text.empty()) return ImVec2(0, 0);
    float width = 0.0f;
    int count = 0;
    ForEachLine(font, text, layout.pixelSize, layout.wrap ? wrapWidth : 0.0f, [&](const TextLine& l) {
        width = std::fmax(width, l.width);
        ++count;
    });
    return ImVec2(width, layout.pixelSize * layout.lineSpacing * static_cast<float>(count));
}

float FittedPixelSize(const std::string& text, const TextLayout& layout, float width, float height, float scale) {
    const float base = layout.pixelSize;
    if (scale <= 1.0f || text.empty() || base <= 0.0f) return base;
    // Half a unit of room each way: a text that just fits stays clear of its rectangle's edge.
    // Grown, it keeps its lines: a word that fitted on its line is not broken onto the next.
    auto lines = [&](float size, ImVec2& m) {
        TextLayout l = layout;
        l.pixelSize = size;
        m = MeasureText(text, l, width);
        // Recovers the line count from the height: 60 pixels at size 20 and spacing 1 is 3.
        // Rounding absorbs float error.
        return static_cast<int>(std::lround(m.y / (size * layout.lineSpacing)));
    };
    ImVec2 m0;
    const int baseLines = lines(base, m0);
    auto fits = [&](float size) {
        ImVec2 m;
        const int n = lines(size, m);
        return n <= baseLines && m.x <= width - 0.5f && m.y <= height - 0.5f;
    };
    const float top = base * scale;
    // The two ends are tested before the search, which needs a low end that fits and a high end
    // that does not.
    if (fits(top)) return top;
    if (!fits(base)) return base;
    float lo = base, hi = top;  // lo fits, hi does not
    // Six halvings leave 1/64 of the range: from 16 to 32 the answer is within 0.25 pixels. lo
    // moves only to sizes that passed, so the result fits.
    for (int i = 0; i < 6; ++i) {
        const float mid = 0.5f * (lo + hi);
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace engine::ui_detail
