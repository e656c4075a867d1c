/*
 * Turns property text into a property and channel, and writes sampled keyframe values onto scene
 * objects. Parsing looks the name up in a table that gives the value count and channel letters. At
 * playback, Apply samples its curve at the given time, reads the target's current values, merges
 * the sample into them and writes the result back, so unanimated channels keep their values.
 * Nothing here reads the curve's path, so the caller has to pass the object the curve is meant
 * for.
 */
#include "engine/ui/AnimationClip.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cstring>

namespace engine {

namespace {

struct PropertyInfo {
    const char* name;
    AnimatedProperty property;
    int width;
    // Letters accepted after the dot; a letter's position here is the channel index, and an empty
    // string means no suffix is accepted.
    const char* channels;
};

constexpr PropertyInfo kProperties[] = {
    {"position", AnimatedProperty::Position, 3, "xyz"},
    {"rotation", AnimatedProperty::Rotation, 3, "xyz"},
    {"scale", AnimatedProperty::Scale, 3, "xyz"},
    {"anchoredPosition", AnimatedProperty::AnchoredPosition, 2, "xy"},
    {"sizeDelta", AnimatedProperty::SizeDelta, 2, "xy"},
    {"color", AnimatedProperty::Color, 4, "rgba"},
    {"alpha", AnimatedProperty::Alpha, 1, ""},
    {"fillAmount", AnimatedProperty::FillAmount, 1, ""},
};

/// Replaces the animated values of v (all, or one channel) with the sample.
template <size_t N>
void Merge(std::array<float, N>& v, const AnimationCurve& c, const std::array<float, 4>& s) {
    // A single-channel curve keeps its value in s[0] whatever the channel: "position.y" writes
    // s[0] to v[1]. A channel outside the array changes nothing.
    if (c.channel >= 0) {
        if (static_cast<size_t>(c.channel) < N) v[static_cast<size_t>(c.channel)] = s[0];
        return;
    }
    for (size_t i = 0; i < N; ++i) v[i] = s[i];
}

}  // namespace

// On failure, channel and width are left untouched, but property is already overwritten if the
// base name matched, as with "position.r".
bool ParseAnimatedProperty(const std::string& text, AnimatedProperty& property, int& channel, int& width) {
    size_t dot = text.find('.');
    std::string base = text.substr(0, dot);
    for (const PropertyInfo& info : kProperties) {
        if (base != info.name) continue;
        property = info.property;
        if (dot == std::string::npos) {
            channel = -1;
            width = info.width;
            return true;
        }
        std::string suffix = text.substr(dot + 1);
        const char* at = suffix.size() == 1 ? std::strchr(info.channels, suffix[0]) : nullptr;
        // strchr also matches the terminating zero, so a null character as suffix yields a
        // non-null pointer and needs the second test.
        if (!at || !*at) return false;
        channel = static_cast<int>(at - info.channels);
        width = 1;
        return true;
    }
    return false;
}

// Needs keys sorted by time; with no keys it returns four zeros.
std::array<float, 4> AnimationCurve::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Stops at the first key at or after time. With two keys at 1.0, sampling at 1.0 gives the
    // first one's value and any later time starts from the second, which makes a jump.
    size_t i = 1;
    while (i < keys.size() && keys[i].time < time) ++i;
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    float span = b.time - a.time;
    float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    // Smoothstep: 0.25 becomes 0.15625, 0.5 stays 0.5, and both ends stay fixed.
    if (smooth) t = t * t * (3.0f - 2.0f * t);
    std::array<float, 4> out{};
    for (size_t k = 0; k < 4; ++k) out[k] = a.value[k] + (b.value[k] - a.value[k]) * t;
    return out;
}

bool AnimationCurve::Apply(SceneObject& target, float time) const {
    std::array<float, 4> s = Sample(time);
    Transform& t = target.transform();
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Scale: {
            Vector3 current = property == AnimatedProperty::Position ? t.localPosition()
                              : property == AnimatedProperty::Rotation ? t.localEulerAngles()
                                                                         : t.localScale();
            std::array<float, 3> v{current.x, current.y, current.z};
            Merge(v, *this, s);
            Vector3 next{v[0], v[1], v[2]};
            if (property == AnimatedProperty::Position) {
                // The setter is skipped when the curve leaves the position unchanged, as while it
                // holds an end value.
                if (next != t.localPosition()) t.SetLocalPosition(next);
            } else if (property == AnimatedProperty::Rotation) {
                t.SetLocalEulerAngles(next);
            } else if (next != t.localScale()) {
                t.SetLocalScale(next);
            }
            return true;
        }
        case AnimatedProperty::AnchoredPosition:
        case AnimatedProperty::SizeDelta: {
            auto* rt = target.GetComponent<RectTransform>();
            if (!rt) return false;
            Vector2 current = property == AnimatedProperty::AnchoredPosition ? rt->anchoredPosition() : rt->sizeDelta;
            std::array<float, 2> v{current.x, current.y};
            Merge(v, *this, s);
            if (property == AnimatedProperty::AnchoredPosition) rt->SetAnchoredPosition({v[0], v[1]});
            else rt->sizeDelta = {v[0], v[1]};
            return true;
        }
        case AnimatedProperty::Color:
        case AnimatedProperty::Alpha: {
            auto* g = target.GetComponent<Graphic>();
            if (!g) return false;
            std::array<float, 4> v{g->color.r, g->color.g, g->color.b, g->color.a};
            // Plain "alpha" parses to channel -1, so Merge would overwrite all four color values;
            // the sample goes straight to the alpha slot instead.
            if (property == AnimatedProperty::Alpha) v[3] = s[0];
            else Merge(v, *this, s);
            g->color = {v[0], v[1], v[2], v[3]};
            return true;
        }
        case AnimatedProperty::FillAmount: {
            auto* image = target.GetComponent<Image>();
            if (!image) return false;
            image->fillAmount = s[0];
            return true;
        }
    }
    return false;
}

}  // namespace engine
