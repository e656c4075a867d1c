// The window's event pump (engine/platform/Window): handlers see the lifecycle events as
// platform events, focus and memory events reach the components once per change (through the
// app's window system), quit is remembered. Events are pushed into
// SDL's queue; the tests skip without a display.

#include "engine/data/Reflect.h"
#include "tests/engine/render/WindowedFixture.h"

#include <SDL2/SDL.h>

using namespace engine;

namespace {

class FocusProbe : public Component {
    OVERTAKE_COMPONENT(FocusProbe)
public:
    std::vector<bool> focus;
    int lowMemory = 0;
    void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
    void OnLowMemory() override { ++lowMemory; }
};
void FocusProbe::Reflect(TypeBuilder<FocusProbe>&) {}
OVERTAKE_REGISTER_COMPONENT(FocusProbe)

class WindowEventsTest : public test::WindowedTest {
protected:
    static void PushWindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        SDL_PushEvent(&e);
    }
    static void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowEventsTest, HandlersFocusLowMemoryAndQuit) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    auto* probe = world->CreateObject("Probe")->AddComponent<FocusProbe>();
    world->Step(1.0f / 60.0f);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever the window itself queued

    // The display may add events of its own (exposure, ...): record only the kinds pushed here.
    // Other tests' windows on the same display can make the server send a real focus change
    // of the same kind next to a pushed one, so repeats of a kind in a row count once.
    using Kind = PlatformEvent::Kind;
    std::vector<Kind> seen;
    int id = Window::AddEventHandler([&seen](const PlatformEvent& e) {
        if (e.kind >= Kind::FocusLost && (seen.empty() || seen.back() != e.kind)) seen.push_back(e.kind);
    });
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_APP_WILLENTERBACKGROUND);  // the same loss on a phone: notified once
    Push(SDL_APP_LOWMEMORY);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(probe->focus, (std::vector<bool>{false}));
    EXPECT_EQ(probe->lowMemory, 1);
    EXPECT_EQ(seen, (std::vector<Kind>{Kind::FocusLost, Kind::EnteredBackground, Kind::LowMemory}));

    Push(SDL_APP_DIDENTERFOREGROUND);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(seen.size(), 5u);

    Window::RemoveEventHandler(id);
    EXPECT_FALSE(Window::QuitRequested());
    Push(SDL_QUIT);
    world->Step(1.0f / 60.0f);
    EXPECT_TRUE(Window::QuitRequested());
    EXPECT_EQ(seen.size(), 5u);  // nothing after the handler was removed
}

TEST_F(WindowEventsTest, ScreenFollowsTheWindowAndFallsBackToTheHeadlessSize) {
    Screen::SetHeadlessSize(1280, 720);
    EngineConfig config;
    config.windowWidth = 960;
    config.windowHeight = 540;
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(config));
    EXPECT_EQ(Window::Size().width, 960);
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(Screen::height(), 540);
    world.reset();  // the window closes with its world
    EXPECT_FALSE(Window::IsOpen());
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Window::Size().width, 0);
}

}  // namespace
