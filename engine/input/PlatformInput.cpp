/*
 * Turns one platform event into at most one input event and pushes it onto the InputState,
 * choosing by kind; a kind without a case of its own pushes nothing.
 */
#include "engine/input/PlatformInput.h"

#include "engine/input/InputState.h"
#include "engine/platform/PlatformEvent.h"

namespace engine {

namespace {
// Move shares the default, so an unlisted phase counts as movement and neither starts nor ends a
// touch.
TouchPhase PhaseOf(PlatformEvent::PointerPhase phase) {
    switch (phase) {
        case PlatformEvent::PointerPhase::Down: return TouchPhase::Began;
        case PlatformEvent::PointerPhase::Up: return TouchPhase::Ended;
        case PlatformEvent::PointerPhase::Move:
        default: return TouchPhase::Moved;
    }
}
}  // namespace

void PushPlatformEvent(const PlatformEvent& e, InputState& state) {
    using Kind = PlatformEvent::Kind;
    switch (e.kind) {
        case Kind::Key: state.Push(InputEvent::KeyChange(e.key, e.down)); return;
        case Kind::MouseMove: state.Push(InputEvent::MouseMoveTo(e.position)); return;
        case Kind::Pointer: state.Push(InputEvent::PointerChange(e.pointer, PhaseOf(e.phase), e.position)); return;
        case Kind::ReleaseAll: state.Push(InputEvent::Release()); return;
        default: return;
    }
}

}  // namespace engine
