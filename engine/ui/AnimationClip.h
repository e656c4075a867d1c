#pragma once
// AnimationClip: keyframed values of an object or its children over time, the content of an
// Animator state.
//
// A curve animates one property of the object at `path` (a child path from the animated
// object; "" for the object itself), linearly between its keys (or with smooth steps):
//   position, rotation (local Euler degrees), scale           3 values (local transform)
//   anchoredPosition, sizeDelta                              2 values (RectTransform)
//   color (4 values), alpha (1 value)                        the object's Graphic
//   fillAmount (1 value)                                     the object's Image
// A suffix picks one value: "position.y", "color.a" (x y z / r g b a). Before the first key
// and after the last the curve holds the end values.

#include <array>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

enum class AnimatedProperty { Position, Rotation, Scale, AnchoredPosition, SizeDelta, Color, Alpha, FillAmount };

struct AnimationKey {
    float time = 0.0f;  ///< seconds from the clip start
    std::array<float, 4> value{};
};

struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    int channel = -1;    ///< one value of the property (0..3), or -1 for all
    int width = 3;       ///< values per key
    bool smooth = false; ///< ease in and out between keys instead of linear
    std::vector<AnimationKey> keys;  ///< by time

    std::array<float, 4> Sample(float time) const;
    /// Writes the value at this time into the target object; false when the object lacks
    /// what the property needs (a RectTransform, a Graphic, an Image).
    bool Apply(SceneObject& target, float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;  ///< seconds (the last key's time unless given)
    std::vector<AnimationCurve> curves;
};

/// Name and value count of a property text ("position.y" -> Position, channel 1, width 1);
/// false for an unknown name.
bool ParseAnimatedProperty(const std::string& text, AnimatedProperty& property, int& channel, int& width);

}  // namespace engine
