#pragma once
// ChopperEngine: the state of the helicopter's engine and main rotor — booted or not, and how
// fast the rotor turns. The boot itself is the component's timed sequence "StartEngine".

class ChopperEngine {
public:
    // [SECTION] settings
    float engineBootTime = 2.0f;       ///< seconds of game time before the engine runs

    // [SECTION] run-time state
    bool engineRunning = false;    ///< the boot time has passed
    float PropellerRPM = 100.0f;   ///< rotor turn per physics step, degrees

    /// One physics step of `dt` seconds: the rotor runs up towards its full turn while the
    /// pilot has control, else down to rest.
    void SpinRotor(bool canControl, float dt);
};
