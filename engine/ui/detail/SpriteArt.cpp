/*
 * Draws built-in sprites in code instead of loading pictures. MakeProceduralSprite looks a name up
 * in the table from Makers and runs its maker, which gives Paint a shape predicate to sample.
 * Small geometry helpers supply the boxes, polygons, strokes and arcs that the predicates combine.
 * The table is built once, but a picture is painted anew on each request, so keeping the result is
 * up to the caller.
 */
#include "engine/ui/detail/SpriteArt.h"

#include "engine/core/Mathf.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <unordered_map>

namespace engine::ui_detail {

namespace {

// Shapes are predicates over the picture in normalised coordinates (u right, v down, both
// 0..1); a pixel's alpha is the share of its 4 x 4 sub-samples inside the shape.
using Shape = std::function<bool(float u, float v)>;

// Calls the predicate 16 times per pixel, so cost grows with the picture's area. The border is
// stored as given, in pixels, for 9-slicing.
SpriteImage Paint(int width, int height, const Shape& inside, SpriteBorder border = {}) {
    constexpr int kSub = 4;
    SpriteImage img;
    img.width = width;
    img.height = height;
    img.border = border;
    img.rgba.assign(static_cast<size_t>(width * height * 4), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at the centres of their sub-cells: the first one of a 64 wide
                    // picture is at 0.125 / 64, so u and v never reach exactly 0 or 1.
                    float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSub) / static_cast<float>(width);
                    float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSub) / static_cast<float>(height);
                    if (inside(u, v)) ++hits;
                }
            uint8_t* p = &img.rgba[static_cast<size_t>((y * width + x) * 4)];
            // Transparent pixels are white as well, so filtered edges do not pick up a dark
            // fringe; the shape lives in alpha alone.
            p[0] = p[1] = p[2] = 255;
            // Integer division rounds down: 8 hits of 16 give 127, while 16 give the full 255.
            p[3] = static_cast<uint8_t>(hits * 255 / (kSub * kSub));
        }
    return img;
}

/// Rounded box centred at (cx, cy) with half sizes hx, hy and corner radius r (any units).
bool InRoundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    // Measures from an inner box shrunk by r. With half size 32 and r 14, the point (1, 1) is 13
    // past it on both axes, about 18.4 away, so it is outside; (1, 32) is 13 away and inside.
    float qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
    float ox = Mathf::Max(qx, 0.0f), oy = Mathf::Max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + Mathf::Min(Mathf::Max(qx, qy), 0.0f) <= r;
}

// The sign tells on which side of the line from a to b the point lies; 0 means on the line.
float Cross(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

/// Convex polygon given in order (either winding).
bool InConvex(float x, float y, std::initializer_list<std::pair<float, float>> points) {
    const auto* p = points.begin();
    size_t n = points.size();
    bool positive = false, negative = false;
    for (size_t i = 0; i < n; ++i) {
        auto [ax, ay] = p[i];
        auto [bx, by] = p[(i + 1) % n];
        float c = Cross(ax, ay, bx, by, x, y);
        if (c > 0) positive = true;
        if (c < 0) negative = true;
    }
    // An inside point is on the same side of each edge. Zero sets neither flag, so points on the
    // outline count as inside.
    return !(positive && negative);
}

float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    // Projects the point onto the segment and clamps to its ends, which gives strokes round caps.
    // The end points must differ, as their squared distance is the divisor.
    float t = Mathf::Clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy));
    float ex = x - (ax + t * dx), ey = y - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

bool InRingSector(float x, float y, float cx, float cy, float r0, float r1, float halfAngleDeg) {
    float dx = x - cx, dy = y - cy;
    float d = std::sqrt(dx * dx + dy * dy);
    // Rejecting dx <= 0 makes the sector open to the right, centred on the positive x axis.
    if (d < r0 || d > r1 || dx <= 0) return false;
    return std::fabs(Mathf::Atan2(dy, dx)) * Mathf::Rad2Deg <= halfAngleDeg;
}

bool InSpeaker(float u, float v) {
    if (u >= 0.12f && u <= 0.32f && v >= 0.38f && v <= 0.62f) return true;
    // The cone starts at 0.30, inside the box that ends at 0.32, so no seam shows between them.
    return InConvex(u, v, {{0.30f, 0.38f}, {0.55f, 0.15f}, {0.55f, 0.85f}, {0.30f, 0.62f}});
}

using Maker = std::function<SpriteImage()>;

const std::unordered_map<std::string, Maker>& Makers() {
    static const std::unordered_map<std::string, Maker> makers = {
        {"white", [] { return Paint(4, 4, [](float, float) { return true; }); }},
        {"solid", [] { return Paint(4, 4, [](float, float) { return true; }); }},
        {"ui/round", [] {
             // The 16 pixel border exceeds the corner radius of 14, so the curves stay within the
             // corner pieces when the sprite is sliced.
             return Paint(64, 64, [](float u, float v) { return InRoundedBox(u * 64, v * 64, 32, 32, 32, 32, 14); },
                          {16, 16, 16, 16});
         }},
        {"ui/frame", [] {
             return Paint(64, 64, [](float u, float v) {
                 float x = u * 64, y = v * 64;
                 // Half size and radius both shrink by 4, so the corner centres coincide and the
                 // frame is 4 pixels thick around the curves too.
                 return InRoundedBox(x, y, 32, 32, 32, 32, 14) && !InRoundedBox(x, y, 32, 32, 28, 28, 10);
             }, {16, 16, 16, 16});
         }},
        {"ui/circle", [] {
             return Paint(64, 64, [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) <= 0.25f; });
         }},
        {"ui/ring", [] {
             return Paint(64, 64, [](float u, float v) {
                 float d = (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f);
                 // These are squared distances: radii 0.4 to 0.5, a band of 6.4 pixels in this
                 // picture.
                 return d <= 0.25f && d >= 0.16f;
             });
         }},
        {"ui/arrow_left", [] { return Paint(64, 64, [](float u, float v) { return InConvex(u, v, {{0.12f, 0.5f}, {0.82f, 0.12f}, {0.82f, 0.88f}}); }); }},
        {"ui/arrow_right", [] { return Paint(64, 64, [](float u, float v) { return InConvex(u, v, {{0.88f, 0.5f}, {0.18f, 0.12f}, {0.18f, 0.88f}}); }); }},
        {"ui/arrow_up", [] { return Paint(64, 64, [](float u, float v) { return InConvex(u, v, {{0.5f, 0.12f}, {0.12f, 0.82f}, {0.88f, 0.82f}}); }); }},
        {"ui/arrow_down", [] { return Paint(64, 64, [](float u, float v) { return InConvex(u, v, {{0.5f, 0.88f}, {0.12f, 0.18f}, {0.88f, 0.18f}}); }); }},
        {"ui/gauge_arrow", [] { return Paint(32, 32, [](float u, float v) { return InConvex(u, v, {{0.05f, 0.5f}, {0.95f, 0.1f}, {0.95f, 0.9f}}); }); }},
        {"ui/gauge_scale", [] {
             // A vertical scale: a spine on the left and a tick every 16 pixels, longer every 64.
             return Paint(32, 256, [](float u, float v) {
                 float x = u * 32, y = v * 256;
                 if (x < 4) return true;
                 float m = Mathf::Fmod(y, 16.0f);
                 bool major = Mathf::Fmod(y, 64.0f) < 3.0f;
                 // Ticks are 3 pixels high; those at 0, 64, 128 and 192 reach x 30, the others x
                 // 18.
                 return m < 3.0f && x < (major ? 30.0f : 18.0f);
             });
         }},
        {"ui/pedal_gas", [] {
             // Tall pedal with horizontal ribs cut out of it.
             return Paint(64, 128, [](float u, float v) {
                 float x = u * 64, y = v * 128;
                 if (!InRoundedBox(x, y, 32, 64, 32, 64, 12)) return false;
                 if (y < 16 || y > 112 || x < 12 || x > 52) return true;
                 // Rows 16 to 112 hold six periods of 16: the first 7 rows of each are cut, the
                 // next 9 stay. The test above keeps a solid rim.
                 return Mathf::Fmod(y - 16, 16.0f) >= 7.0f;
             });
         }},
        {"ui/pedal_brake", [] {
             // Wide pedal with vertical ribs.
             return Paint(128, 96, [](float u, float v) {
                 float x = u * 128, y = v * 96;
                 if (!InRoundedBox(x, y, 64, 48, 64, 48, 12)) return false;
                 if (x < 16 || x > 112 || y < 14 || y > 82) return true;
                 // The same pattern turned sideways: 7 columns cut and 9 kept, six times from x 16
                 // to 112.
                 return Mathf::Fmod(x - 16, 16.0f) >= 7.0f;
             });
         }},
        {"ui/pause", [] {
             return Paint(64, 64, [](float u, float v) {
                 float x = u * 64, y = v * 64;
                 // The bars span x 15 to 29 and 35 to 49, leaving a gap of 6.
                 return InRoundedBox(x, y, 22, 32, 7, 22, 3) || InRoundedBox(x, y, 42, 32, 7, 22, 3);
             });
         }},
        {"ui/sound_on", [] {
             return Paint(64, 64, [](float u, float v) {
                 // Both arcs share a centre on the cone's wide edge and reach 50 degrees up and
                 // down.
                 return InSpeaker(u, v) || InRingSector(u, v, 0.55f, 0.5f, 0.12f, 0.18f, 50) ||
                        InRingSector(u, v, 0.55f, 0.5f, 0.25f, 0.31f, 50);
             });
         }},
        {"ui/sound_off", [] {
             return Paint(64, 64, [](float u, float v) {
                 return InSpeaker(u, v) || SegmentDistance(u, v, 0.64f, 0.36f, 0.9f, 0.64f) <= 0.045f ||
                        SegmentDistance(u, v, 0.64f, 0.64f, 0.9f, 0.36f) <= 0.045f;
             });
         }},
    };
    return makers;
}

}  // namespace

// An unknown name returns false and leaves out untouched; names must match exactly.
bool MakeProceduralSprite(const std::string& name, SpriteImage& out) {
    auto it = Makers().find(name);
    if (it == Makers().end()) return false;
    out = it->second();
    return true;
}

}  // namespace engine::ui_detail
