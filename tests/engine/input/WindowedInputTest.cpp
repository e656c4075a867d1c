// The windowed input path end to end: SDL events pushed into SDL's queue are pumped by the
// window, handed to the input system's handler and read through Input:: in the same frame.
// Needs a display (xvfb-run -a engine_tests --gtest_filter='WindowedInput*'); skips without.

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "tests/engine/render/WindowedFixture.h"

#include <SDL2/SDL.h>

using namespace engine;

namespace {
class WindowedInput : public test::WindowedTest {};
}  // namespace

TEST_F(WindowedInput, PumpedSdlEventsReachInputInTheSameFrame) {
    OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(EngineConfig{}));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 3;
    finger.tfinger.fingerId = 42;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    ASSERT_EQ(SDL_PushEvent(&finger), 1) << SDL_GetError();
    SDL_Event synthesized{};
    synthesized.type = SDL_MOUSEBUTTONDOWN;
    synthesized.button.which = SDL_TOUCH_MOUSEID;
    synthesized.button.button = SDL_BUTTON_LEFT;
    ASSERT_EQ(SDL_PushEvent(&synthesized), 1) << SDL_GetError();

    world->Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    ASSERT_EQ(Input::touchCount(), 1);  // the finger, not its mouse double
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(0.5f * Screen::width(), 0.75f * Screen::height()));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // Audio either opened a device or fell back to running silently; both keep time.
    EXPECT_NE(world->GetSystem<AudioSystem>(), nullptr);
}
