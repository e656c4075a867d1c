// The SDL translation: events built by hand (no window needed) become platform events, which
// the input layer folds into an input state. Touch-made mouse events and mouse-made touch events are dropped; fingers keep
// one id; positions are flipped to a bottom-left origin; tilt follows the display orientation.

#include "engine/input/InputState.h"
#include "engine/input/PlatformInput.h"
#include "engine/platform/Accelerometer.h"
#include "engine/platform/desktop/SdlInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() { sdl.SetScreenSize([] { return Vector2(1280, 720); }); }

    void Send(const SDL_Event& e) {
        std::vector<PlatformEvent> events;
        sdl.Translate(e, events);
        for (const PlatformEvent& event : events) PushPlatformEvent(event, state);
    }
    void Frame() { state.BeginFrame(0.02f); }

    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }

    SdlInput sdl;
    InputState state;
};

}  // namespace

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreDropped) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20, SDL_TOUCH_MOUSEID));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    motion.motion.x = 300;
    Send(motion);
    Frame();
    EXPECT_FALSE(state.GetKey(KeyCode::Mouse0));
    EXPECT_TRUE(state.touches().empty());
    EXPECT_EQ(state.mousePosition(), Vector2(0, 0));

    // A real mouse press: the button, the position (y flipped) and one touch.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20));
    Frame();
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Mouse0));
    EXPECT_EQ(state.mousePosition(), Vector2(100, 700));
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].position, Vector2(100, 700));

    // ... and its made-up twin, had SDL sent one, changes nothing.
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 20, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_TRUE(state.GetKey(KeyCode::Mouse0));
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Stationary);

    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    Frame();
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Mouse1));
}

TEST_F(SdlInputTest, FingersKeepOneIdFromDownToUpAndMouseMadeTouchesAreDropped) {
    Send(Finger(SDL_FINGERDOWN, 1234, 0.25f, 0.75f));
    Send(Finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // made from the mouse
    Frame();
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].fingerId, 0);
    EXPECT_EQ(state.touches()[0].position, Vector2(320, 180));

    Send(Finger(SDL_FINGERMOTION, 1234, 0.5f, 0.75f));
    Send(Finger(SDL_FINGERDOWN, 99, 0.9f, 0.1f));
    Frame();
    ASSERT_EQ(state.touches().size(), 2u);
    EXPECT_EQ(state.touches()[0].fingerId, 0);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(state.touches()[0].deltaPosition, Vector2(320, 0));
    EXPECT_EQ(state.touches()[1].fingerId, 1);

    Send(Finger(SDL_FINGERUP, 1234, 0.5f, 0.75f));
    Frame();
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].fingerId, 1);

    // The freed id is given to the next finger; SDL's own finger number does not matter.
    Send(Finger(SDL_FINGERDOWN, 1234, 0.1f, 0.1f));
    Frame();
    ASSERT_EQ(state.touches().size(), 2u);
    EXPECT_EQ(state.touches()[1].fingerId, 0);
    Send(Finger(SDL_FINGERMOTION, 777, 0.3f, 0.3f));  // never went down: ignored
    Frame();
    EXPECT_EQ(state.touches().size(), 2u);
}

TEST_F(SdlInputTest, KeysBackKeyRepeatsAndFocusLoss) {
    Send(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    Send(Key(SDL_KEYDOWN, SDLK_a));
    Send(Key(SDL_KEYDOWN, SDLK_LALT));
    Frame();
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(state.GetKey(KeyCode::A));
    EXPECT_TRUE(state.GetKey(KeyCode::LeftAlt));

    Send(Key(SDL_KEYUP, SDLK_a));
    Send(Key(SDL_KEYDOWN, SDLK_a, 1));  // an auto-repeat is no new press
    Frame();
    EXPECT_TRUE(state.GetKeyUp(KeyCode::A));
    EXPECT_FALSE(state.GetKey(KeyCode::A));

    Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    Frame();
    EXPECT_TRUE(state.GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(state.GetKeyUp(KeyCode::LeftAlt));
    EXPECT_FALSE(state.anyKey());
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Canceled);
}

TEST_F(SdlInputTest, LifecycleEventsBecomePlatformEventsAndTouchNoInput) {
    using Kind = PlatformEvent::Kind;
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        std::vector<Kind> expected;
    } cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, {Kind::ReleaseAll, Kind::FocusLost}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, {Kind::FocusGained}},
        {SDL_APP_WILLENTERBACKGROUND, 0, {Kind::EnteredBackground}},
        {SDL_APP_DIDENTERFOREGROUND, 0, {Kind::EnteredForeground}},
        {SDL_APP_LOWMEMORY, 0, {Kind::LowMemory}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, {}},
    };
    Send(Key(SDL_KEYDOWN, SDLK_a));
    Frame();
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        e.window.event = c.windowEvent;
        std::vector<PlatformEvent> events;
        sdl.Translate(e, events);
        std::vector<Kind> kinds;
        for (const PlatformEvent& event : events) kinds.push_back(event.kind);
        EXPECT_EQ(kinds, c.expected) << c.type << "/" << static_cast<int>(c.windowEvent);
        if (c.windowEvent != SDL_WINDOWEVENT_FOCUS_LOST)
            for (const PlatformEvent& event : events) PushPlatformEvent(event, state);
    }
    Frame();
    EXPECT_TRUE(state.GetKey(KeyCode::A));  // lifecycle events are no input
}

// The browser reports how far the screen is turned (screen.orientation.angle, degrees
// counter-clockwise); its readings are then mapped like SDL's.
TEST(SdlAccelerometer, ScreenAnglesNameTheOrientation) {
    struct Case {
        int degrees;
        DisplayOrientation expected;
    } cases[] = {
        {0, DisplayOrientation::Portrait},
        {90, DisplayOrientation::Landscape},  // right side up
        {180, DisplayOrientation::PortraitFlipped},
        {270, DisplayOrientation::LandscapeFlipped},
        {-90, DisplayOrientation::LandscapeFlipped},  // some browsers report -90 for 270
        {450, DisplayOrientation::Landscape},
        {45, DisplayOrientation::Landscape},  // not a screen angle: the game's landscape
    };
    for (const Case& c : cases)
        EXPECT_EQ(Accelerometer::OrientationFromScreenAngle(c.degrees), c.expected) << c.degrees;
}

TEST(SdlAccelerometer, TiltIsMappedToTheScreensAxesForTheOrientation) {
    const float g = SDL_STANDARD_GRAVITY;
    struct Case {
        float data[3];  // SDL's reading, device axes
        DisplayOrientation orientation;
        Vector3 expected;
    } cases[] = {
        {{0, 0, g}, DisplayOrientation::Landscape, {0, 0, -1}},          // flat, face up
        {{0, g, 0}, DisplayOrientation::Portrait, {0, -1, 0}},           // held upright
        {{0, g, 0}, DisplayOrientation::PortraitFlipped, {0, 1, 0}},
        {{0, g, 0}, DisplayOrientation::Landscape, {1, 0, 0}},           // right edge of the screen down
        {{0, g, 0}, DisplayOrientation::LandscapeFlipped, {-1, 0, 0}},   // the other landscape flips x
        {{0, g, 0}, DisplayOrientation::Unknown, {1, 0, 0}},             // counts as landscape
        {{g, 0, 0}, DisplayOrientation::Landscape, {0, -1, 0}},
        {{g, 0, 0}, DisplayOrientation::LandscapeFlipped, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Vector3 a = Accelerometer::MapReading(c.data, c.orientation);
        EXPECT_NEAR(a.x, c.expected.x, 1e-6f) << static_cast<int>(c.orientation);
        EXPECT_NEAR(a.y, c.expected.y, 1e-6f) << static_cast<int>(c.orientation);
        EXPECT_NEAR(a.z, c.expected.z, 1e-6f) << static_cast<int>(c.orientation);
    }
}
