// Scripted input: a script named by the engine config drives keys, axes, touches, the mouse,
// tilt and axis overrides frame by frame; bad scripts are refused with the file and entry.

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/EngineSystems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;

namespace {

// Plays JSON input scripts through a real world and checks what the static Input:: calls report in
// each frame. The fixture names a script in the EngineConfig, installs the engine systems, then
// steps the world in 0.1 s frames and hands each frame's index to a probe. The long test records
// one sample per frame first and asserts afterwards, turning script times into indexes with
// FrameAt. Refusals are checked twice: through a file named by the config, and by parsing short
// texts directly without a world.
const std::string kData = std::string(OVERTAKE_TEST_DATA_DIR) + "/input/";

class InputScriptRun : public ::testing::Test {
protected:
    void Start(const std::string& file) {
        // Input:: calls name no world, so this one has to be current before a test reads from
        // them.
        world.MakeCurrent();
        EngineConfig config;
        config.inputScript = file;
        EngineSystems::Install(world, config);
    }
    /// Runs frames of 0.1 s up to `seconds`, calling probe after each with the frame's index
    /// (frame i ends at (i + 1) / 10 s).
    void Run(float seconds, const std::function<void(int)>& probe) {
        // Rounded rather than cut, since a product landing just below a whole number would
        // otherwise lose the last frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) {
            world.Step(0.1f);
            probe(i);
        }
    }
    // Index of the frame that ends at t: 0.5 s gives 5 - 1 = 4, the fifth sample. Times below one
    // frame give -1, so t must be at least 0.1.
    static int FrameAt(double t) { return static_cast<int>(std::lround(t * 10)) - 1; }
    // Uses the phase as an index into the letters, so their order must match the TouchPhase enum.
    // A finger that is not reported in this frame gives '-', which keeps the trace at one letter
    // per frame.
    static char PhaseLetter(int fingerId) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == fingerId) return "BMSEC"[static_cast<int>(t.phase)];
        return '-';
    }

    World world;
};

}  // namespace

TEST_F(InputScriptRun, AScriptDrivesKeysAxesTouchesMouseTiltAndOverrides) {
    Start(kData + "drive.json");
    std::string up, finger0, finger1, fire2;
    std::vector<float> vertical, horizontal;
    std::vector<Vector3> tilt;
    std::vector<Touch> touchOf0, touchOf1;
    // 52 frames, two more than the last time checked (5.0 s). Everything captured here gets
    // exactly one entry per frame, because the checks below index by frame.
    Run(5.2f, [&](int i) {
        // The edges are asked before the held state, so a frame with a press or release shows D or
        // U whatever GetKey says.
        up += Input::GetKeyDown(KeyCode::UpArrow) ? 'D' : Input::GetKeyUp(KeyCode::UpArrow) ? 'U'
                                                        : Input::GetKey(KeyCode::UpArrow)   ? 'H'
                                                                                            : '.';
        fire2 += Input::GetButtonDown("Fire2") ? 'D' : Input::GetButtonUp("Fire2") ? 'U' : Input::GetButton("Fire2") ? 'H' : '.';
        finger0 += PhaseLetter(0);
        finger1 += PhaseLetter(1);
        vertical.push_back(Input::GetAxis("Vertical"));
        horizontal.push_back(Input::GetAxisRaw("Horizontal"));
        tilt.push_back(Input::acceleration());
        // Placeholder for frames without a touch. It keeps both touch lists in step with the frame
        // index, and its id of -1 matches no real finger.
        Touch none{-1, {}, {}, TouchPhase::Canceled};
        touchOf0.push_back(none);
        touchOf1.push_back(none);
        // Overwrites the placeholder just pushed. An id other than 0 lands in touchOf1, so a third
        // finger in the script would need a list of its own.
        for (const Touch& t : Input::touches()) (t.fingerId == 0 ? touchOf0 : touchOf1).back() = t;
    });

    // UpArrow: down at 0.5 s for one frame, held to 2.0 s, up for one frame.
    EXPECT_EQ(up.substr(0, 25), "....D" + std::string(14, 'H') + "U.....");
    EXPECT_NEAR(vertical[FrameAt(0.5)], 0.3f, 1e-5f);  // the axis ramps at 3 per second
    EXPECT_NEAR(vertical[FrameAt(0.6)], 0.6f, 1e-5f);
    EXPECT_NEAR(vertical[FrameAt(0.7)], 0.9f, 1e-5f);
    // 0.9 + 0.3 would be 1.2; the axis stops at 1.
    EXPECT_NEAR(vertical[FrameAt(0.8)], 1.0f, 1e-5f);
    EXPECT_NEAR(vertical[FrameAt(2.0)], 0.7f, 1e-5f);  // and falls back from the release frame on
    EXPECT_NEAR(vertical[FrameAt(2.1)], 0.4f, 1e-5f);

    // Two fingers from 1.0 s (frames 0.9 .. 1.9 s): each keeps its id through its move.
    EXPECT_EQ(finger0.substr(FrameAt(0.9), 11), "-BSSSSME---");
    // Read from 0.9 s: begins at 1.0, moves at 1.2, ends at 1.8 and is gone at 1.9. A frame
    // without an event for a finger that is down reads Stationary.
    EXPECT_EQ(finger1.substr(FrameAt(0.9), 11), "-BSMSSSSSE-");
    EXPECT_EQ(touchOf0[FrameAt(1.5)].deltaPosition, Vector2(20, 0));
    EXPECT_EQ(touchOf0[FrameAt(1.6)].position, Vector2(120, 80));  // "up" without pos: where it was
    EXPECT_EQ(touchOf1[FrameAt(1.2)].deltaPosition, Vector2(10, 10));
    EXPECT_EQ(touchOf1[FrameAt(1.8)].position, Vector2(415, 310));

    // Right mouse button 2.5 .. 2.7 s is Fire2.
    EXPECT_EQ(fire2.substr(FrameAt(2.4), 5), ".DHU.");

    // Tilt from 3.0 s until it is handed back to the keys at 3.5 s.
    EXPECT_EQ(tilt[FrameAt(2.9)], Vector3(0, 0, -1));
    // Compared exactly: the scripted vector comes through as written, not scaled to length 1.
    EXPECT_EQ(tilt[FrameAt(3.0)], Vector3(0.3f, 0, -0.95f));
    EXPECT_EQ(tilt[FrameAt(3.4)], Vector3(0.3f, 0, -0.95f));
    EXPECT_EQ(tilt[FrameAt(3.5)], Vector3(0, 0, -1));

    // Horizontal overridden to -1 from 4.0 s until 5.0 s.
    EXPECT_EQ(horizontal[FrameAt(3.9)], 0.0f);
    EXPECT_EQ(horizontal[FrameAt(4.0)], -1.0f);
    EXPECT_EQ(horizontal[FrameAt(4.9)], -1.0f);
    // The end time is exclusive: the frame ending at 5.0 s already reads the keys again, and none
    // is held.
    EXPECT_EQ(horizontal[FrameAt(5.0)], 0.0f);
    EXPECT_TRUE(world.GetSystem<InputSystem>()->script()->finished());
}

// One bad entry refuses the whole script: no script is set, and the world still runs without it.
TEST_F(InputScriptRun, ABadScriptFileIsLoggedAndNotUsed) {
    // Has to exist before Start, because the error is logged while the systems are being
    // installed.
    LogCapture log;
    Start(kData + "bad_entry.json");
    EXPECT_EQ(log.Count(LogLevel::Error, "Input script " + kData + "bad_entry.json: entry 2: unknown key \"Uparrow\""), 1);
    EXPECT_EQ(world.GetSystem<InputSystem>()->script(), nullptr);
    Run(1.0f, [](int) { EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow)); });

    std::string error;
    // Loading by hand on a running system reports through the return value and the error string.
    EXPECT_FALSE(world.GetSystem<InputSystem>()->LoadScript(kData + "missing.json", &error));
    EXPECT_NE(error.find("missing.json: cannot be read"), std::string::npos) << error;
}

// Entries are counted from 0. The oversized numbers are picked to look valid if narrowed:
// 4294967296 is 2^32, which cut to 32 bits is 0, a usable finger id and button, while 1e39 is
// beyond the largest float.
TEST(InputScriptFormat, EveryBadEntryNamesTheFileAndIndex) {
    struct Case {
        const char* text;
        // Only a fragment that must occur in the message, so a case may give just the beginning of
        // a longer text.
        const char* error;  // after "Input script bad.json: "
    } cases[] = {
        {R"({"t": 1})", "expected a list of entries"},
        {R"([{"t": 1, "key": "A", "down": true}, )", "not valid JSON"},
        {R"([{"t": 1, "key": "Uparrow", "down": true}])", "entry 0: unknown key \"Uparrow\""},
        {R"([{"t": 0, "key": "A", "down": true}, {"key": "A", "down": false}])", "entry 1: needs \"t\""},
        {R"([{"t": -1, "key": "A", "down": true}])", "entry 0: \"t\" must be seconds from 0 to 10000000"},
        // Numbers past what the entry can use: refused, not wrapped, cast or left unreachable.
        {R"([{"t": 3.9e127, "key": "A", "down": true}])", "entry 0: \"t\" must be seconds from 0"},
        {R"([{"t": 1, "touch": 4294967296, "phase": "down", "pos": [0, 0]}])", "entry 0: \"touch\" must be a finger id >= 0"},
        {R"([{"t": 1, "mouse": [1, 2], "button": 4294967296, "down": true}])", "entry 0: \"button\" must be 0"},
        {R"([{"t": 1, "touch": 0, "phase": "down", "pos": [1e39, 0]}])", "entry 0: \"pos\" must be [x, y]"},
        {R"([{"t": 1, "tilt": [0, -1e300, 0]}])", "entry 0: \"tilt\" must be [x, y, z]"},
        {R"([{"t": 1, "axis": "Vertical", "value": 1e39}])", "entry 0: \"value\" must be a number or null"},
        {R"([{"t": 1, "axis": "Vertical", "value": 1, "until": 1e300}])", "entry 0: \"until\" must be seconds after"},
        {R"([{"t": 1, "key": "A"}])", "entry 0: needs \"down\""},
        {R"([{"t": 1, "key": "A", "down": 1}])", "entry 0: \"down\" must be true or false"},
        {R"([{"t": 1, "key": "A", "down": true, "hold": 2}])", "entry 0: unknown field \"hold\""},
        {R"([{"t": 1, "key": "A", "down": true, "touch": 0}])", "entry 0: mixes several kinds"},
        {R"([{"t": 1}])", "entry 0: needs one of"},
        {R"([{"t": 1, "touch": -1, "phase": "down", "pos": [0, 0]}])", "entry 0: \"touch\" must be a finger id >= 0"},
        {R"([{"t": 1, "touch": 0, "phase": "press", "pos": [0, 0]}])", "entry 0: \"phase\" must be"},
        {R"([{"t": 1, "touch": 0, "phase": "move"}])", "entry 0: a touch move needs \"pos\""},
        {R"([{"t": 1, "touch": 0, "phase": "down", "pos": [0]}])", "entry 0: \"pos\" must be [x, y]"},
        {R"([{"t": 1, "mouse": [1, 2], "button": 3, "down": true}])", "entry 0: \"button\" must be 0"},
        {R"([{"t": 1, "mouse": [1, 2], "down": true}])", "entry 0: \"down\" needs a \"button\""},
        {R"([{"t": 1, "tilt": [1, 2]}])", "entry 0: \"tilt\" must be [x, y, z]"},
        {R"([{"t": 1, "axis": "Steer", "value": 1}])", "entry 0: unknown axis \"Steer\""},
        {R"([{"t": 1, "axis": "Vertical", "value": "up"}])", "entry 0: \"value\" must be a number or null"},
        {R"([{"t": 2, "axis": "Vertical", "value": 1, "until": 2}])", "entry 0: \"until\" must be seconds after"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "bad.json", error)) << c.text;
        // rfind from position 0 can match only at the start, so this is a starts-with test.
        EXPECT_EQ(error.rfind("Input script bad.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
        // Nothing is kept from a refused text, not even the good entry 0 that comes before the bad
        // entry 1.
        EXPECT_TRUE(script.events().empty());
    }
}

TEST(InputScriptFormat, HostileFilesAreRefusedWithAnErrorNotACrashOrAnEndlessRead) {
    InputScript script;
    std::string error;
    // Nested far past any stack: refused before the parser or an error text recurses into it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(script.Parse(deep, "deep.json", error));
    EXPECT_NE(error.find("Input script deep.json: nested deeper than"), std::string::npos) << error.substr(0, 200);
    for (const char* file : {"/dev/zero", "/tmp", "/proc/self/mem"}) {
        EXPECT_FALSE(script.Load(file, error)) << file;
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
}
