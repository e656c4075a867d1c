#pragma once
// Touch: one finger on the screen as seen in the current frame.

#include "engine/core/Vector.h"

namespace engine {

enum class TouchPhase {
    Began,       ///< the finger went down this frame
    Moved,       ///< it moved since the last frame
    Stationary,  ///< down, and did not move since the last frame
    Ended,       ///< lifted this frame (reported for this one frame, then gone)
    Canceled,    ///< taken away by the system (focus lost); reported like Ended
};

struct Touch {
    int fingerId = 0;        ///< the same from Began to Ended, however the finger slides
    Vector2 position;        ///< screen pixels, origin bottom-left
    Vector2 deltaPosition;   ///< movement since the last frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
