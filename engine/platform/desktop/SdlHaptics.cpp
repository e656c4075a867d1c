// The device's motor for Haptics.h through SDL: the first haptic device that can rumble (a
// phone's vibrator, a force-feedback pad), else the first game controller's rumble.

#include "engine/platform/Haptics.h"

#include <SDL.h>

namespace engine::haptics_device {

namespace {
SDL_Haptic* g_haptic = nullptr;
SDL_GameController* g_controller = nullptr;
Uint32 g_subsystems = 0;
}  // namespace

bool Open() {
    // SDL_InitSubSystem returns 0 on success. Only a subsystem that really started is recorded, so
    // Close quits exactly those.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        g_subsystems |= SDL_INIT_HAPTIC;
        for (int i = 0; i < SDL_NumHaptics() && !g_haptic; ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            // Rumble must be both reported and initialised before the device is kept. One that
            // fails either test is closed before the next index is tried.
            if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) g_haptic = h;
            else if (h) SDL_HapticClose(h);
        }
    }
    if (!g_haptic && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        g_subsystems |= SDL_INIT_GAMECONTROLLER;
        for (int i = 0; i < SDL_NumJoysticks() && !g_controller; ++i)
            if (SDL_IsGameController(i)) g_controller = SDL_GameControllerOpen(i);
    }
    if (g_haptic || g_controller) return true;
    // A failed Open still goes through Close, because a subsystem may have started without
    // yielding a device.
    Close();
    return false;
}

void Close() {
    // Devices are closed before their subsystems quit. Clearing the handles and the mask leaves a
    // repeated call nothing to do.
    if (g_haptic) SDL_HapticClose(g_haptic);
    if (g_controller) SDL_GameControllerClose(g_controller);
    g_haptic = nullptr;
    g_controller = nullptr;
    if (g_subsystems) SDL_QuitSubSystem(g_subsystems);
    g_subsystems = 0;
}

void Play(float strength, float seconds) {
    const auto ms = static_cast<Uint32>(seconds * 1000.0f);
    if (g_haptic) SDL_HapticRumblePlay(g_haptic, strength, ms);
    else if (g_controller) {
        // Scales strength to 16 bits: 0.5 gives 32767 and 1 gives 65535, the largest Uint16, so
        // strength has to stay within 0 to 1.
        const auto level = static_cast<Uint16>(strength * 0xffff);
        SDL_GameControllerRumble(g_controller, level, level, ms);
    }
}

}  // namespace engine::haptics_device
