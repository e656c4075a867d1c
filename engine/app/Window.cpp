/*
 * Keeps one SDL window and its OpenGL context in a single state object that the static methods
 * share. Open builds them in a fixed order: video subsystem, attributes, window, context, entry
 * points, GUI backend. A failure on the way undoes what was made so far. Further Opens only raise
 * a user count, and the Close that brings it to zero takes everything down. In between, PumpEvents
 * passes queued SDL events to the GUI and the handlers before acting on them itself, and Swap
 * presents the frame.
 */
#include "engine/app/Window.h"

#include "engine/app/Application.h"
#include "engine/app/EngineSystems.h"
#include "engine/app/detail/NativeWindow.h"
#include "engine/app/detail/WindowVariant.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/GlApi.h"
#include "engine/render/detail/GuiBackend.h"
#include "engine/scene/World.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace engine {

namespace {
// The window pointer doubles as the open flag that the other methods test, so a failed Open must
// leave it null. nextHandlerId is not reset by Close, so an id from an earlier opening can't match
// a newer handler.
struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int users = 0;
    bool quit = false;
    bool hasFocus = true;
    int nextHandlerId = 1;
    std::vector<std::pair<int, Window::EventHandler>> handlers;
};
// Built on first use, so code that runs during static initialisation elsewhere can already reach
// it.
State& S() {
    static State state;
    return state;
}

PixelSize DrawableSize() { return window_variant::DrawableSize(S().window); }

void Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    Log::Warning("Window: ", why);
}

// Several events can report the same change, for example focus lost followed by the move to the
// background. The second finds the flag already false and returns, so the world hears of it once.
void SetFocus(World& world, bool focus) {
    if (S().hasFocus == focus) return;
    S().hasFocus = focus;
    world.NotifyFocus(focus);
}
}  // namespace

SDL_Window* NativeWindow() { return S().window; }
void* NativeGlContext() { return S().context; }

// Needs no open window: Open leaves the list alone, so handlers added beforehand receive events
// once it succeeds.
int Window::AddEventHandler(EventHandler handler) {
    int id = S().nextHandlerId++;
    S().handlers.emplace_back(id, std::move(handler));
    return id;
}

void Window::RemoveEventHandler(int id) {
    auto& h = S().handlers;
    for (auto it = h.begin(); it != h.end(); ++it)
        if (it->first == id) {
            // erase keeps the others in the order they were added, but invalidates the iterator,
            // so the loop must end here.
            h.erase(it);
            return;
        }
}

bool Window::IsOpen() { return S().window != nullptr; }

PixelSize Window::Size() {
    if (!S().window) return {};
    return DrawableSize();
}

bool Window::QuitRequested() { return S().quit; }

void Window::RequestQuit() {
    S().quit = true;
    Application::Quit();
}

// Without a context the wish is not remembered: Open sets the interval to 1 whatever was asked
// before.
void Window::SetVSync(bool on) {
    if (S().context) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

bool Window::Open(const EngineConfig& config, std::string* error) {
    State& s = S();
    // The config of a later caller is not looked at; the first one's size and fullscreen choice
    // stay. Each such Open needs its own Close.
    if (s.window) {
        ++s.users;
        return true;
    }
    // The state outlives the window, so a quit or lost focus left from the previous one has to be
    // cleared here.
    s.quit = false;
    s.hasFocus = true;
    // Phones play in landscape only; desktops ignore the hint.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail(error, std::string("no display (") + SDL_GetError() + ")");
        return false;
    }
#if OVERTAKE_GL_ES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    // The attributes here and above act only on what is created afterwards, so they must all
    // precede SDL_CreateWindow, which picks the pixel format.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Antialiasing is done in an offscreen multisampled target (see the renderer), so the
    // window itself needs no multisampled visual, which not every display offers.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | window_variant::ExtraFlags();
    // This mode keeps the desktop's resolution, so the real size can differ from the config.
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Width and height fall back separately: a config of 1920 x 0 asks for 1920 x 720.
    s.window = SDL_CreateWindow("Overtake", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                config.windowWidth > 0 ? config.windowWidth : 1280,
                                config.windowHeight > 0 ? config.windowHeight : 720, flags);
    if (!s.window) {
        Fail(error, std::string("cannot create the window (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    std::string missing;
    // The order matters: the context must exist before it can be made current, and be current
    // before its entry points are loaded.
    if (!s.context || SDL_GL_MakeCurrent(s.window, s.context) != 0 || !gl::Load(&missing)) {
        // The reason is put together before the cleanup, whose SDL calls could replace the text
        // SDL_GetError returns.
        std::string why = !s.context ? std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")"
                                     : "OpenGL entry points missing: " + missing;
        if (s.context) SDL_GL_DeleteContext(s.context);
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        s.context = nullptr;
        gl::Unload();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        Fail(error, why);
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    s.users = 1;
    // Taken from the drawable, not the config, because the window may be given another size and
    // its pixels can outnumber its logical units.
    Screen::SetWindowSize(DrawableSize().width, DrawableSize().height);
    Log::Info("Window: ", Screen::width(), "x", Screen::height(), ", ",
              reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)), ", ",
              reinterpret_cast<const char*>(gl::GetString(GL_VERSION)));
    GuiBackendInit(s.window, s.context);
    return true;
}

// After two Opens the first Close takes users from 2 to 1 and returns; the second reaches 0 and
// goes on. Testing the window first keeps extra calls from driving the count below zero.
void Window::Close() {
    State& s = S();
    if (!s.window || --s.users > 0) return;
    // Roughly the reverse of Open: the GUI backend stops while the context it was given still
    // exists, and the context goes before its window.
    GuiBackendShutdown();
    gl::Unload();
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    s.handlers.clear();
    Screen::SetWindowSize(0, 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PumpEvents(World& world) {
    State& s = S();
    if (!s.window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The GUI and the handlers come before the switch, so during a resize event a handler
        // still sees the old Screen size.
        GuiBackendProcessEvent(&e);
        // Handlers may add or remove handlers: walk a copy.
        auto handlers = s.handlers;
        // Because of the copy, a handler removed by an earlier one still gets this event, and a
        // newly added one starts with the next.
        for (auto& [id, handler] : handlers) handler(&e);
        switch (e.type) {
            case SDL_QUIT: RequestQuit(); break;
            case SDL_APP_WILLENTERBACKGROUND: SetFocus(world, false); break;
            case SDL_APP_DIDENTERFOREGROUND: SetFocus(world, true); break;
            case SDL_APP_LOWMEMORY: world.NotifyLowMemory(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // SDL can send both events for one resize; the second just sets the same size
                    // again.
                    case SDL_WINDOWEVENT_RESIZED: Screen::SetWindowSize(DrawableSize().width, DrawableSize().height); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(world, false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(world, true); break;
                    // SDL also sends SDL_QUIT when the last window is closed, so one click can get
                    // to RequestQuit twice.
                    case SDL_WINDOWEVENT_CLOSE: RequestQuit(); break;
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (window_variant::HiddenMeansBackground())
                            SetFocus(world, e.window.event == SDL_WINDOWEVENT_SHOWN);
                        break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

void Window::Swap() {
    if (S().window) SDL_GL_SwapWindow(S().window);
}

}  // namespace engine
