#pragma once
// The platform's input events (engine/platform/PlatformEvent.h) as input events on an
// InputState: keys and the mouse as they are, fingers by the platform's pointer key (each gets
// the lowest free finger id while down), "release everything" as it is. Lifecycle events are
// not input and are ignored.

namespace engine {

class InputState;
struct PlatformEvent;

void PushPlatformEvent(const PlatformEvent& event, InputState& state);

}  // namespace engine
