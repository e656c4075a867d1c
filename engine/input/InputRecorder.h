#pragma once
// InputRecorder: turns each game frame's input state into the events that rebuild it, so a
// run replays through the scripted backend exactly (InputLog). It compares the state after a
// frame's fold with the one before and writes, for that frame and in this order: fingers
// (down, move, up, cancel with their positions; the left mouse button's own touch is left to
// the button), the mouse position, keys pressed and released, the tilt a backend reported,
// and axis overrides. A recording starts from an empty state: whatever is held when it starts
// is written in its first frame.
//
// It also notes whether any recorded frame ran with time held by a modal overlay (an ad, a
// notice): what was under the overlay did not see that frame's input as the replay would.

#include "engine/input/InputLog.h"
#include "engine/input/InputState.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {

class InputRecorder {
public:
    /// Called once per game frame, after the fold (InputSystem::UpdateInput).
    void Frame(const InputState& state, bool timeHeld);

    const InputLog& log() const { return log_; }
    bool sawHeldTime() const { return sawHeld_; }

private:
    struct Snapshot {
        KeyStates held{};
        std::vector<Touch> touches;
        int mouseTouchId = -1;
        Vector2 mouse;
        std::optional<Vector3> tilt;
        std::vector<std::optional<float>> overrides = std::vector<std::optional<float>>(static_cast<size_t>(InputAxes::AxisCount()));
    };
    void Add(InputEvent e) { log_.entries.push_back({log_.frames, std::move(e)}); }

    InputLog log_;
    Snapshot last_;
    bool sawHeld_ = false;
};

}  // namespace engine
