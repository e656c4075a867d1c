#pragma once
// TextScale: one factor for every UI text (retained Text and the immediate-mode GUI's labels),
// for players who read large text. A text grows by the factor as far as its rectangle holds it
// (wrapped, when it wraps) and never shrinks below its own font size, so a layout that fits
// at 1 still fits: large text fills the room a layout leaves, and a text that had none stays
// as it was. Process-wide, 1 until set.

namespace engine {

class TextScale {
public:
    static constexpr float kMax = 2.0f;

    /// Sets the factor, clamped to 1..kMax.
    static void Set(float factor);
    static float Get();
    /// Bumped by every change, so cached sizes know when to be measured again.
    static int generation();
};

}  // namespace engine
