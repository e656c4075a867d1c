#pragma once
// Window: the game's one window with its OpenGL context (3.3 core on desktops, ES 3.0 on
// phones and the web), landscape on phones, resizable, optionally fullscreen. The platform
// build (desktop: SDL2) implements it.
//
// Contract:
//  - The app layer's window system opens it when it joins a world and closes it when that
//    world ends. Everything here is main-thread only.
//  - PumpEvents, once per frame: each pending device event goes to the immediate-mode GUI
//    backend, then, as PlatformEvents, to every handler in the order added (input and
//    lifecycle alike; see PlatformEvent.h). Quit and resize are handled here: quit sets
//    QuitRequested, a resize updates Screen. Handlers are dropped when the window closes.

#include "engine/platform/PlatformEvent.h"

#include <functional>
#include <string>

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
};

struct WindowConfig {
    int width = 1280;  ///< pixels; 0 or less: the default
    int height = 720;
    bool fullscreen = false;
};

class Window {
public:
    using EventHandler = std::function<void(const PlatformEvent&)>;

    /// Adds a handler for every event pumped from now on; returns an id for removal.
    static int AddEventHandler(EventHandler handler);
    /// Removes a handler; unknown ids (or a closed window) are ignored.
    static void RemoveEventHandler(int id);

    static bool IsOpen();
    /// Drawable size in pixels (0 x 0 when closed).
    static PixelSize Size();
    /// True once the user closed the window (or the game asked to stop, e.g. after a screenshot).
    static bool QuitRequested();
    static void RequestQuit();
    /// Swap synchronised to the display (on by default).
    static void SetVSync(bool on);

    /// Opens the window and its context (a second Open while open only counts a user).
    /// False, with the reason in *error, when no display or no suitable GL context exists.
    static bool Open(const WindowConfig& config, std::string* error = nullptr);
    /// Closes after the last user: the GUI backends stop, the GL context and window go.
    static void Close();
    /// Pumps pending events (see the contract above).
    static void PumpEvents();
    static void Swap();
};

}  // namespace engine
