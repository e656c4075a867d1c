// Input recording: what the input system saw in each frame, recorded as events, written as an
// input log's bytes and read back, rebuilds the same input state frame by frame through the
// scripted backend; damaged or hostile log bytes are refused without a crash.

#include "engine/core/ByteCodec.h"
#include "engine/input/InputLog.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/EngineSystems.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace engine;

namespace {

/// Everything game code can read of one frame's input, as text (keys held, went down or up,
/// touches with phase and position, mouse, tilt, axes).
std::string Describe(const InputState& s) {
    std::ostringstream o;
    for (int k = 1; k < kKeyCodeCount; ++k) {
        const KeyCode key = static_cast<KeyCode>(k);
        if (s.GetKey(key) || s.GetKeyDown(key) || s.GetKeyUp(key))
            o << k << (s.GetKey(key) ? "h" : "") << (s.GetKeyDown(key) ? "d" : "") << (s.GetKeyUp(key) ? "u" : "") << ' ';
    }
    for (const Touch& t : s.touches())
        o << 'f' << t.fingerId << "BMSEC"[static_cast<int>(t.phase)] << t.position.x << ',' << t.position.y << '/'
          << t.deltaPosition.x << ',' << t.deltaPosition.y << ' ';
    const Vector3 a = s.acceleration();
    o << 'm' << s.mousePosition().x << ',' << s.mousePosition().y << " t" << a.x << ',' << a.y << ',' << a.z;
    for (int i = 0; i < InputAxes::AxisCount(); ++i) o << ' ' << s.axes().Value(InputAxes::AxisName(i)).value_or(-99.0f);
    return o.str();
}

struct InputWorld {
    InputWorld() {
        world.MakeCurrent();
        EngineSystems::Install(world, EngineConfig{});
        input = world.GetSystem<InputSystem>();
    }
    World world;
    InputSystem* input = nullptr;
};

TEST(InputRecorderTest, ARecordedWindowedStyleDriveReplaysFrameByFrameFromItsBytes) {
    // Windowed play: several game frames may run between two displayed frames and none in
    // others, and device events arrive between displays. Frames per display, and what arrives
    // before each display:
    const int framesPerDisplay[] = {1, 2, 0, 3, 1, 1, 0, 2, 4, 1, 1, 2, 1, 3, 1, 1};
    const std::function<void(InputSystem&)> events[] = {
        [](InputSystem& in) { in.InjectKey(KeyCode::UpArrow, true); },
        [](InputSystem& in) {  // a tap quicker than a frame: seen down, then up
            in.InjectKey(KeyCode::Space, true);
            in.InjectKey(KeyCode::Space, false);
        },
        [](InputSystem& in) { in.InjectTouch(0, TouchPhase::Began, {700.5f, 60.0f}); },
        [](InputSystem& in) { in.InjectTouch(0, TouchPhase::Moved, {702.25f, 61.0f}); },
        [](InputSystem& in) {  // the mouse as a second finger
            in.InjectMousePosition({100, 50});
            in.InjectMouseButton(0, true);
        },
        [](InputSystem& in) { in.InjectMousePosition({130, 55}); },
        [](InputSystem& in) { in.InjectTilt(Vector3{0.25f, -0.125f, -0.96f}); },
        [](InputSystem& in) {
            in.InjectMouseButton(0, false);
            in.InjectTouch(0, TouchPhase::Ended, {703, 61});
        },
        [](InputSystem& in) { in.InjectAxis("Horizontal", 0.4f); },
        [](InputSystem& in) { in.InjectKey(KeyCode::LeftArrow, true); },
        [](InputSystem& in) { in.InjectTilt(std::nullopt); },
        [](InputSystem& in) { in.InjectAxis("Horizontal", std::nullopt); },
        [](InputSystem& in) { in.InjectTouch(1, TouchPhase::Began, {20, 20}); },
        [](InputSystem& in) { in.state().Push(InputEvent::Release()); },  // focus lost
        [](InputSystem& in) { in.InjectKey(KeyCode::RightArrow, true); },
        [](InputSystem&) {},
    };
    static_assert(std::size(framesPerDisplay) == std::size(events));

    std::vector<std::string> recorded;
    Bytes bytes;
    {
        InputWorld run;
        run.world.Step(0.02f);  // the recording starts mid-world, as a run's scene does
        run.input->StartRecording();
        for (size_t d = 0; d < std::size(events); ++d) {
            events[d](*run.input);
            for (int f = 0; f < framesPerDisplay[d]; ++f) {
                run.world.Step(0.02f);
                recorded.push_back(Describe(run.input->state()));
            }
        }
        ByteWriter w;
        run.input->StopRecording()->log().Encode(w);
        bytes = w.bytes();
    }

    InputLog log;
    std::string error;
    ByteReader reader(bytes);
    ASSERT_TRUE(InputLog::Decode(reader, {}, log, error)) << error;
    EXPECT_EQ(reader.remaining(), 0u);
    ASSERT_EQ(log.frames, recorded.size());

    InputWorld replay;
    auto script = std::make_unique<InputScript>();
    script->SetEvents(log.ToScript(0.0, 0.02f));
    replay.input->UseScript(std::move(script));
    for (size_t f = 0; f < recorded.size(); ++f) {
        replay.world.Step(0.02f);
        EXPECT_EQ(Describe(replay.input->state()), recorded[f]) << "frame " << f;
    }
}

TEST(InputRecorderTest, DamagedOrHostileLogBytesAreRefused) {
    InputLog good;
    good.frames = 10;
    good.entries = {{0, InputEvent::KeyChange(KeyCode::UpArrow, true)},
                    {3, InputEvent::TouchChange(2, TouchPhase::Began, {10.5f, 20})},
                    {9, InputEvent::AxisOverride("Vertical", 1.0f)}};
    ByteWriter w;
    good.Encode(w);
    const Bytes bytes = w.bytes();
    // Every cut of a good log is refused (never read past its end).
    for (size_t n = 0; n < bytes.size(); ++n) {
        InputLog out;
        std::string error;
        ByteReader r(bytes.data(), n);
        EXPECT_FALSE(InputLog::Decode(r, {}, out, error)) << "cut at " << n;
    }
    auto refuse = [](const Bytes& b, const std::string& why) {
        InputLog out;
        std::string error;
        ByteReader r(b);
        EXPECT_FALSE(InputLog::Decode(r, {}, out, error)) << why;
        EXPECT_FALSE(error.empty()) << why;
    };
    auto encoded = [](const std::function<void(ByteWriter&)>& write) {
        ByteWriter b;
        write(b);
        return b.bytes();
    };
    refuse(encoded([](ByteWriter& b) { b.Varint(1u << 30); b.Varint(0); }), "a billion frames");
    refuse(encoded([](ByteWriter& b) { b.Varint(10); b.Varint(1u << 28); }), "more entries than bytes");
    refuse(encoded([](ByteWriter& b) { b.Varint(10); b.Varint(1); b.Varint(0); b.Varint(9999u << 3); }), "unknown key");
    refuse(encoded([](ByteWriter& b) { b.Varint(10); b.Varint(1); b.Varint(0); b.Varint((40u * 4) << 3 | 3); b.Varint(0); b.Varint(0); }),
           "finger 40");
    refuse(encoded([](ByteWriter& b) { b.Varint(10); b.Varint(1); b.Varint(0); b.Varint(9u << 3 | 6); b.Varint(0); }), "axis 9");
    refuse(encoded([](ByteWriter& b) { b.Varint(10); b.Varint(1); b.Varint(12); b.Varint(8); }), "an entry after the last frame");
    refuse(encoded([](ByteWriter& b) {
               b.Varint(10); b.Varint(1); b.Varint(0); b.Varint(2); b.Varint(1); b.FloatBits(std::nanf("")); b.Varint(0);
           }),
           "a NaN position");
    refuse(Bytes(12, 0xff), "a varint past 64 bits");
}

TEST(ByteCodecTest, Base64UrlRoundTripsAndRefusesWhatItNeverWrites) {
    for (size_t n = 0; n < 12; ++n) {
        Bytes b;
        for (size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(i * 37 + 250));
        const std::string text = Base64Url::Encode(b);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
        Bytes back;
        ASSERT_TRUE(Base64Url::Decode(text, back)) << text;
        EXPECT_EQ(back, b);
    }
    Bytes out;
    for (const char* bad : {"A", "ab=c", "ab c", "abc+", "AB", "/xyz"}) EXPECT_FALSE(Base64Url::Decode(bad, out)) << bad;
}

}  // namespace
