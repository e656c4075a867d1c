// The desktop window (Window.h) on SDL2: one SDL window with its GL context; events are
// translated by SdlInput into PlatformEvents. The browser build uses it too, on a canvas
// (WindowSurface.h says what differs).

#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/GlApi.h"
#include "engine/platform/Screen.h"
#include "engine/platform/desktop/DesktopGui.h"
#include "engine/platform/desktop/SdlInput.h"
#include "engine/platform/desktop/WindowSurface.h"

#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace {
// The one window of the process and what belongs to it. window and context are set together by a
// successful Open and are both null otherwise; users counts the Opens not yet matched by a Close.
// input exists only while the window is open, whereas handlers may be added before that.
struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<SdlInput> input;
    int users = 0;
    bool quit = false;
    int nextHandlerId = 1;
    std::vector<std::pair<int, Window::EventHandler>> handlers;
    std::vector<PlatformEvent> pending;  ///< events of one SDL event (kept: no allocation per event)
};
State& S() {
    static State state;
    return state;
}

PixelSize DrawableSize() { return window_surface::DrawableSize(S().window); }

void Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    Log::Warning("Window: ", why);
}

// Handed to gl::Load as its lookup. It is called only once the context is current, since on some
// platforms the addresses depend on the current context.
void* LookUpGl(const char* name) { return SDL_GL_GetProcAddress(name); }

// Events go out in order, and each one reaches all handlers before the next is sent. Handlers
// added meanwhile start with the next batch.
void Dispatch(State& s) {
    if (s.pending.empty()) return;
    // Handlers may add or remove handlers: walk a copy.
    auto handlers = s.handlers;
    for (const PlatformEvent& event : s.pending)
        for (auto& [id, handler] : handlers) handler(event);
}
}  // namespace

// The returned id is what RemoveEventHandler takes. Numbering goes on after Close, so an old id
// does not match a handler added to a later window.
int Window::AddEventHandler(EventHandler handler) {
    int id = S().nextHandlerId++;
    S().handlers.emplace_back(id, std::move(handler));
    return id;
}

void Window::RemoveEventHandler(int id) {
    auto& h = S().handlers;
    for (auto it = h.begin(); it != h.end(); ++it)
        if (it->first == id) {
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
void Window::RequestQuit() { S().quit = true; }

// Ignored without a context. Creating the window turns vsync on, so a different choice has to be
// made after Open.
void Window::SetVSync(bool on) {
    if (S().context) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

// The first call builds everything and later ones only add a user, leaving their config unused. A
// failure at any step takes down what was built so far, leaves window null and so allows another
// try.
bool Window::Open(const WindowConfig& config, std::string* error) {
    State& s = S();
    if (s.window) {
        ++s.users;
        return true;
    }
    // Clears a quit request left from an earlier window, which would otherwise end the new session
    // at once.
    s.quit = false;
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
    // The GL attributes have to be set before SDL_CreateWindow, because the window's pixel format
    // is chosen from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Antialiasing is done in an offscreen multisampled target (see the renderer), so the
    // window itself needs no multisampled visual, which not every display offers.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | window_surface::ExtraFlags();
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Width and height fall back separately: 0x600 opens as 1280x600.
    s.window = SDL_CreateWindow("Overtake", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                config.width > 0 ? config.width : 1280, config.height > 0 ? config.height : 720, flags);
    if (!s.window) {
        Fail(error, std::string("cannot create the window (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    std::string missing;
    if (!s.context || SDL_GL_MakeCurrent(s.window, s.context) != 0 || !gl::Load(LookUpGl, &missing)) {
        // The text is put together before the cleanup, whose own SDL calls could replace the
        // message SDL_GetError returns.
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
    s.input = std::make_unique<SdlInput>();
    // Screen has to hold the size in drawable pixels, not window points, as SdlInput scales
    // positions by it.
    Screen::SetWindowSize(DrawableSize().width, DrawableSize().height);
    Log::Info("Window: ", Screen::width(), "x", Screen::height(), ", ",
              reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)), ", ",
              reinterpret_cast<const char*>(gl::GetString(GL_VERSION)));
    DesktopGuiOpen(s.window, s.context);
    return true;
}

// Only the Close that matches the first Open tears down: after two Opens the first Close just
// lowers users from 2 to 1. The GUI and the GL entry points go before the context they use, and
// the context before its window. Handlers are dropped too, so they must be added again for a new
// window.
void Window::Close() {
    State& s = S();
    if (!s.window || --s.users > 0) return;
    DesktopGuiClose();
    gl::Unload();
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    s.input.reset();
    s.handlers.clear();
    Screen::SetWindowSize(0, 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Empties SDL's queue. Each event goes to the GUI untranslated, then to the handlers as
// PlatformEvents, and last to the window's own handling of quit and resize. Quitting is only noted
// in a flag; the window stays open until Close.
void Window::PumpEvents() {
    State& s = S();
    if (!s.window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        DesktopGuiEvent(e);
        // The list is shared by all events, so without this the previous event's translation would
        // be sent again.
        s.pending.clear();
        s.input->Translate(e, s.pending);
        // Where hiding counts as leaving the app, hidden and shown stand in for the background and
        // foreground events that SdlInput gets from phones.
        if (e.type == SDL_WINDOWEVENT && window_surface::HiddenMeansBackground()) {
            using Kind = PlatformEvent::Kind;
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN) s.pending.push_back(PlatformEvent::Of(Kind::EnteredBackground));
            if (e.window.event == SDL_WINDOWEVENT_SHOWN) s.pending.push_back(PlatformEvent::Of(Kind::EnteredForeground));
        }
        Dispatch(s);
        switch (e.type) {
            case SDL_QUIT: RequestQuit(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // One resize can raise both events; setting the same size twice does no harm,
                    // as it is read afresh from the drawable.
                    case SDL_WINDOWEVENT_RESIZED: Screen::SetWindowSize(DrawableSize().width, DrawableSize().height); break;
                    case SDL_WINDOWEVENT_CLOSE: RequestQuit(); break;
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
