#pragma once
// Window: the game's one SDL window with its OpenGL context (3.3 core on desktops, ES 3.0 on
// phones), landscape on phones, resizable, optionally fullscreen.
//
// Contract:
//  - WindowSystem (installed at order 10 when EngineConfig.windowed) opens it when it joins a
//    world and closes it when that world ends. Everything here is main-thread only.
//  - Every frame, in the window system's UpdateInput, pending SDL events are pumped: each one
//    goes to the immediate-mode GUI backend, then to every event handler in the order added;
//    quit, resize, focus and low-memory events are handled here as well (focus lost/gained and
//    app background/foreground call World::NotifyFocus once per change; low memory calls
//    World::NotifyLowMemory). The buffers are swapped in the window system's EndFrame.
//  - Event handlers receive a `const SDL_Event*` as `const void*` so this header stays free of
//    SDL; the input layer casts it back. Handlers are dropped when the window closes.

#include <functional>
#include <string>

namespace engine {

struct EngineConfig;
class World;

struct PixelSize {
    int width = 0;
    int height = 0;
};

class Window {
public:
    using EventHandler = std::function<void(const void* sdlEvent)>;

    /// Adds a handler for every SDL event pumped from now on; returns an id for removal.
    static int AddEventHandler(EventHandler handler);
    /// Removes a handler; unknown ids (or a closed window) are ignored.
    static void RemoveEventHandler(int id);

    static bool IsOpen();
    /// Drawable size in pixels (0 x 0 when closed).
    static PixelSize Size();
    /// True once the user closed the window (or the app asked to stop, e.g. after a screenshot).
    static bool QuitRequested();
    static void RequestQuit();
    /// Swap synchronised to the display (on by default).
    static void SetVSync(bool on);

    // Used by the window system.
    /// Opens the window and its context (a second Open while open only counts a user).
    /// False, with the reason in *error, when no display or no suitable GL context exists.
    static bool Open(const EngineConfig& config, std::string* error = nullptr);
    /// Closes after the last user: the GUI backends stop, the GL context and window go.
    static void Close();
    /// Pumps pending events (see the contract above).
    static void PumpEvents(World& world);
    static void Swap();
};

}  // namespace engine
