// Input through the real input system with injected events: one-frame Down/Up, held keys,
// smoothed axes, buttons, touches with their finger ids and phases, the mouse as a touch, tilt.

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

using namespace engine;

namespace {

// Feeds events into the input system by hand and checks what the static Input:: calls report after
// each world step. Every test follows the same cycle: inject, step one frame, read. Injected state
// such as a held key, a finger or an override lasts across frames until it is changed, so later
// steps of a test build on earlier ones. The last test reads from a world that gets no input
// system and expects idle values.
class InputFrames : public ::testing::Test {
protected:
    // Injected events become visible only after this step. At the default 0.1 s an axis moves by
    // 0.3.
    void Frame(float dt = 0.1f) { t.world.Step(dt); }

    /// One letter per frame for a key: D pressed, H held, U released, . up.
    static char KeyLetter(KeyCode k) {
        if (Input::GetKeyDown(k)) return 'D';
        if (Input::GetKeyUp(k)) return 'U';
        return Input::GetKey(k) ? 'H' : '.';
    }
    // Null when the finger is not reported in this frame, as after its Ended frame. The pointer
    // leads into the current touch list, so ask again after each Frame instead of keeping it.
    static const Touch* Finger(int id) {
        for (const Touch& touch : Input::touches())
            if (touch.fingerId == id) return &touch;
        return nullptr;
    }

    test::TestWorld t;
    // Must stay declared below t: members are initialised in declaration order, and this one reads
    // t.world.
    InputSystem* input = t.world.GetSystem<InputSystem>();
};

}  // namespace

// A press and release within one frame are spread over two, so a quick tap is not lost: in the
// second case both arrive before frame 1, which shows D, and the U follows in frame 2.
TEST_F(InputFrames, KeysAreDownAndUpForExactlyOneFrame) {
    struct Case {
        const char* what;
        std::multimap<int, bool> events;  // frame index -> press (true) / release, injected before that frame
        const char* trace;
    } cases[] = {
        {"press, hold, release", {{0, true}, {3, false}}, "DHHU.."},
        {"tap inside one frame", {{1, true}, {1, false}}, ".DU..."},
        {"tap, then pressed again", {{0, true}, {0, false}, {2, true}}, "DUDHHH"},
        {"a second press while held changes nothing", {{0, true}, {2, true}, {4, false}}, "DHHHU."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string trace;
        // Six frames, one for each letter of the expected traces.
        for (int f = 0; f < 6; ++f) {
            // A multimap keeps events with the same frame in the order they were listed, so a
            // tap's press is injected before its release.
            auto [from, to] = c.events.equal_range(f);
            for (auto it = from; it != to; ++it) input->InjectKey(KeyCode::Space, it->second);
            Frame();
            trace += KeyLetter(KeyCode::Space);
            // Jump is bound to Space, so button and key must agree in each frame.
            EXPECT_EQ(Input::GetButton("Jump"), Input::GetKey(KeyCode::Space));
        }
        EXPECT_EQ(trace, c.trace);
        // The cases share one input system, and the third ends with Space held. The first frame
        // lets the release show as Up, the second clears it, so the next case starts from an idle
        // key.
        input->InjectKey(KeyCode::Space, false);
        Frame();
        Frame();
    }
}

TEST_F(InputFrames, AxesRampWithSensitivityAndFallBackWithGravity) {
    input->InjectKey(KeyCode::RightArrow, true);
    std::vector<float> values, raws;
    for (int f = 0; f < 5; ++f) {
        Frame(0.1f);
        values.push_back(Input::GetAxis("Horizontal"));
        raws.push_back(Input::GetAxisRaw("Horizontal"));
    }
    // 3 per second times 0.1 s is 0.3 a frame; the fourth step would reach 1.2 and is held at 1.
    // The raw value is 1 from the first frame on.
    const float up[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    for (int f = 0; f < 5; ++f) {
        EXPECT_NEAR(values[f], up[f], 1e-5f) << f;
        EXPECT_EQ(raws[f], 1.0f);
    }

    // Reversing snaps through zero, then ramps the other way.
    input->InjectKey(KeyCode::RightArrow, false);
    // A works the same axis as LeftArrow. From 1.0 the value drops to 0 and takes a full step of
    // -0.3 in the same frame, rather than easing down through 0.7.
    input->InjectKey(KeyCode::A, true);
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);

    // Both directions held: raw 0, the value falls back to 0.
    input->InjectKey(KeyCode::LeftArrow, true);
    input->InjectKey(KeyCode::D, true);
    // Falls back by 3 × 0.05 = 0.15, from -0.3 to -0.15.
    Frame(0.05f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f);
    // This step could cover 0.3 but only 0.15 is left: the value stops at 0 and does not swing to
    // the other side.
    Frame(0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    input->InjectKey(KeyCode::W, true);
    Frame(0.2f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-5f);

    // An override replaces the value until cleared.
    input->InjectAxis("Vertical", -0.25f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), -0.25f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -0.25f);
    input->InjectAxis("Vertical", std::nullopt);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputFrames, MouseAxesButtonsAndUnknownNames) {
    input->InjectMousePosition({100, 100});
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // the first position is no movement
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 100));
    input->InjectMousePosition({110, 95});
    Frame();
    // 10 pixels give 1.0 and -5 pixels give -0.5, so a pixel counts 0.1, in the raw value too.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -0.5f);
    // Movement belongs to the frame it arrived in; without a new position the axis reads 0.
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    input->InjectMouseButton(1, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);  // only the left button makes a touch
    input->InjectMouseButton(1, false);
    // LeftAlt is a second binding of Fire2. Pressed in the frame that releases the mouse button,
    // it keeps Fire2 held while the mouse button itself reads up.
    input->InjectKey(KeyCode::LeftAlt, true);
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));

    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Steering"), 0.0f);
    // Asked twice on purpose: the unknown name gives 0 both times but is logged once.
    EXPECT_EQ(Input::GetAxis("Steering"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Boost"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Input axis \"Steering\" is not set up"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Input button \"Boost\" is not set up"), 1);
}

TEST_F(InputFrames, TouchesKeepTheirFingerIdsThroughMovesAndPhases) {
    input->InjectTouch(3, TouchPhase::Began, {100, 80});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch a = Input::GetTouch(0);
    EXPECT_EQ(a.fingerId, 3);
    EXPECT_EQ(a.phase, TouchPhase::Began);
    EXPECT_EQ(a.position, Vector2(100, 80));
    EXPECT_EQ(a.deltaPosition, Vector2(0, 0));

    input->InjectTouch(3, TouchPhase::Moved, {110, 80});
    // Two moves in one frame add up: from (100, 80) to (120, 85) is (20, 5), not just the last
    // move's (10, 5).
    input->InjectTouch(3, TouchPhase::Moved, {120, 85});
    input->InjectTouch(5, TouchPhase::Began, {600, 300});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);  // in the order they began
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(3)->deltaPosition, Vector2(20, 5));
    EXPECT_EQ(Finger(5)->phase, TouchPhase::Began);

    Frame();
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Finger(3)->deltaPosition, Vector2(0, 0));
    EXPECT_EQ(Finger(5)->phase, TouchPhase::Stationary);

    input->InjectTouch(3, TouchPhase::Ended, {125, 85});
    Frame();
    // An ended finger is still counted for the frame that reports Ended and leaves the list in the
    // next. Finger 5 then moves to index 0, so an index does not identify a finger; fingerId does.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(3)->deltaPosition, Vector2(5, 0));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);

    // A tap inside one frame: Began, then Ended in the next frame.
    input->InjectTouch(1, TouchPhase::Began, {10, 10});
    input->InjectTouch(1, TouchPhase::Ended, {10, 10});
    Frame();
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Finger(1), nullptr);

    LogCapture log;
    // Only finger 5 is still down, at index 0, so index 5 is out of range: it logs an error and
    // returns a touch with id 0. As 0 is also a real finger's id, callers should check touchCount
    // first.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "Input::GetTouch(5)"), 1);
}

TEST_F(InputFrames, TheLeftMouseButtonActsAsATouch) {
    input->InjectMousePosition({50, 60});
    input->InjectMouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 60));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    input->InjectMousePosition({70, 40});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -20));

    input->InjectMouseButton(0, false);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // With finger 0 down, the mouse takes the lowest free id.
    input->InjectTouch(0, TouchPhase::Began, {300, 300});
    Frame();
    input->InjectMouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // No new mouse position was injected, so the touch begins where the mouse was last.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(70, 40));
}

TEST_F(InputFrames, TiltComesFromTheDeviceOrElseFromTheKeys) {
    Frame();
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));  // lying flat
    input->InjectKey(KeyCode::RightArrow, true);
    // Half a second takes the horizontal axis to its limit of 1, which tilts x to 0.5. The vector
    // keeps length 1, so the other components make up about 0.87.
    Frame(0.5f);
    Vector3 a = Input::acceleration();
    EXPECT_NEAR(a.x, 0.5f, 1e-5f);
    EXPECT_NEAR(a.Magnitude(), 1.0f, 1e-5f);

    // A device reading wins over the keys and is passed on unchanged. RightArrow stays held
    // meanwhile, so clearing the reading brings x back to 0.5.
    input->InjectTilt(Vector3{0.3f, -0.1f, -0.95f});
    Frame();
    EXPECT_EQ(Input::acceleration(), Vector3(0.3f, -0.1f, -0.95f));
    input->InjectTilt(std::nullopt);
    Frame();
    EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-5f);
}

// Without an input system the calls still answer, and acceleration reads as lying flat rather than
// as a zero vector.
TEST(InputWithoutASystem, ReadsIdle) {
    World world;
    world.MakeCurrent();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
}
