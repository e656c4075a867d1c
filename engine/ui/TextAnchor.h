#pragma once
// TextAnchor: where text sits inside its rectangle (retained Text and immediate-mode styles).
// Scene files name the values ("MiddleCenter").

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

/// Horizontal placement as 0 (left), 0.5 (centre) or 1 (right).
inline float HorizontalFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// Vertical placement from the top: 0 (upper), 0.5 (middle) or 1 (lower).
inline float VerticalFactorFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
