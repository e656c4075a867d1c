#pragma once
// ArenaWin: the run's duties in the arena — the win sequence once the last AI car is out (the
// intro camera shows the magic box's platform rising while the car is held), and the magic
// box's lucky draw and its bonus table.

#include "engine/scene/SceneObject.h"
#include "engine/scene/Sequence.h"

class RunVehicle;

class ArenaWin {
public:
    static constexpr float ShowSeconds = 3.5f;  ///< the platform's rise, in game time

    /// introCam: the run's "Intro Camera", when the scene has one.
    ArenaWin(const RunVehicle& vehicle, const engine::Ref<engine::SceneObject>& introCam)
        : vehicle_(vehicle), introCam_(introCam) {}

    /// Magic-box bonus coins by luckyNumber (0..99): 1000 up to 39, 2500 up to 69, 5000 up
    /// to 84, 7500 up to 91, 10000 up to 96, 20000 above.
    static int MagicBoxBonus(int luckyNumber);

    /// Draws the lucky number (0..99) and gives its bonus coins.
    int DrawBonus();
    /// Body of the win sequence. At its end the vehicle is switched off and on, which ends
    /// every sequence of the run's component (none are restarted).
    engine::Sequence Show();

private:
    const RunVehicle& vehicle_;
    const engine::Ref<engine::SceneObject>& introCam_;
    // Run-time state.
    int luckyNumber_ = 0;  ///< the last draw
};
