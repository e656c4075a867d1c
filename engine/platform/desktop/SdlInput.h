#pragma once
// SdlInput: SDL2's device events as PlatformEvents (desktop platform). Implements:
//   - keys (by key symbol, so the layout's letters count; the phone's back key is Escape;
//     auto-repeat is ignored), mouse motion and buttons in screen pixels with the origin at
//     the bottom-left, finger touches (one pointer key per finger of one touch device);
//   - dropping the doubles SDL makes up: mouse events synthesized from touches
//     (which == SDL_TOUCH_MOUSEID) and touch events synthesized from the mouse (touchId ==
//     SDL_MOUSE_TOUCHID); the hints that ask SDL for them are also switched off;
//   - "release everything" and focus lost when the window loses focus; focus gained, the
//     app's background/foreground moves and low memory as lifecycle events.

#include "engine/core/Vector.h"
#include "engine/platform/PlatformEvent.h"

#include <cstdint>
#include <functional>
#include <vector>

union SDL_Event;

namespace engine {

class SdlInput {
public:
    /// Switches off SDL's made-up mouse/touch doubles (hints only: needs no window).
    SdlInput();

    /// Appends the platform events one SDL event stands for (none for most).
    void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out) const;

    /// Screen size in pixels used to place touches and flip y (default: engine Screen).
    void SetScreenSize(std::function<Vector2()> size) { screenSize_ = std::move(size); }

private:
    Vector2 ToScreen(float windowX, float windowY, uint32_t windowId) const;

    std::function<Vector2()> screenSize_;
};

}  // namespace engine
