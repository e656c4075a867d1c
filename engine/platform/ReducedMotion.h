#pragma once
// ReducedMotion: the player's wish for less motion on screen, process-wide. Whatever moves the
// view for effect reads it: no camera lean or shake, no speed streaks, a gentler widening of
// the field of view. The game sets it from its options; off until then.

namespace engine {

class ReducedMotion {
public:
    static bool On();
    static void Set(bool reduced);
};

}  // namespace engine
