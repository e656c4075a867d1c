#pragma once
// PlatformEvent: one thing the device reported, in the engine's own terms (no SDL type), as
// the window's event pump hands it to its handlers. Two families:
//   - input: keys, the mouse, fingers, and "release everything" when the window loses focus;
//     the input layer turns them into its input events;
//   - lifecycle: focus lost/gained, the app going to the background/foreground, low memory;
//     the app layer tells the world.
// Positions are screen pixels with the origin at the bottom-left.

#include "engine/core/Vector.h"
#include "engine/platform/KeyCode.h"

#include <cstdint>

namespace engine {

struct PlatformEvent {
    enum class Kind {
        Key,                ///< key (or mouse button) pressed or released
        MouseMove,          ///< the mouse moved to position
        Pointer,            ///< a finger went down, moved or lifted
        ReleaseAll,         ///< everything held is let go (the window lost focus)
        FocusLost,          ///< the window lost the keyboard/touch focus
        FocusGained,
        EnteredBackground,  ///< the app is about to be sent to the background (phones)
        EnteredForeground,
        LowMemory,          ///< the system is short of memory
    };
    enum class PointerPhase { Down, Move, Up };

    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;               ///< Key
    bool down = false;                         ///< Key
    uint64_t pointer = 0;                      ///< Pointer: one key per finger of one touch device
    PointerPhase phase = PointerPhase::Down;   ///< Pointer
    Vector2 position;                          ///< MouseMove, Pointer

    static PlatformEvent Of(Kind kind) {
        PlatformEvent e;
        e.kind = kind;
        return e;
    }
    static PlatformEvent KeyChange(KeyCode key, bool down) {
        PlatformEvent e = Of(Kind::Key);
        e.key = key;
        e.down = down;
        return e;
    }
    static PlatformEvent MouseMoveTo(Vector2 position) {
        PlatformEvent e = Of(Kind::MouseMove);
        e.position = position;
        return e;
    }
    static PlatformEvent PointerChange(uint64_t pointer, PointerPhase phase, Vector2 position) {
        PlatformEvent e = Of(Kind::Pointer);
        e.pointer = pointer;
        e.phase = phase;
        e.position = position;
        return e;
    }
};

}  // namespace engine
