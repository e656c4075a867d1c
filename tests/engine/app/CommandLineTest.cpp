/*
 * Checks how command-line text becomes run options and how a whole run behaves under them: which
 * values are refused, what is saved, when the run ends and which exit code it gives. Some tests go
 * through the argument parser, others fill the options by hand, and they then either call Run or
 * step the game with Start, Frame and Finish. The settings store is a single one shared by the
 * process and stays open after a run, so tests that read or reopen it close it before deleting
 * their temporary folder.
 */
#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Runs ParseArguments over one command line (without the program name).
bool Parse(std::vector<std::string> args, AppOptions& options, std::string& error) {
    // The first entry stands for the program name, as in a real command line. The arguments are
    // taken by value, so the writable pointers collected here stay valid until the parser returns.
    std::vector<char*> argv{const_cast<char*>("overtake")};
    for (auto& a : args) argv.push_back(a.data());
    return ParseArguments(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(CommandLineTest, RefusesValuesARunCannotUse) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
    };
    // The standard C number functions accept "nan", "inf", "0x10", a leading space and a leading
    // plus, so the parser has to be stricter than they are. The larger seed that is accepted is
    // the highest unsigned 64-bit value; the one after it no longer fits.
    const Case cases[] = {
        {{"--seconds", "120"}, true},
        {{"--seconds", "0.5"}, true},
        {{"--seconds", "nan"}, false},       // would never reach the stop test
        {{"--seconds", "inf"}, false},
        {{"--seconds", "1e40"}, false},      // overflows a float to infinity
        {{"--seconds", "-1"}, false},
        {{"--seconds", "12s"}, false},
        {{"--seconds", "0x10"}, false},      // decimal only
        {{"--seconds", " 5"}, false},
        {{"--seconds", "5 "}, false},
        {{"--seconds", "+5"}, false},
        {{"--seconds", ".5"}, true},
        {{"--event", "0x2:focus-lost"}, false},
        {{"--seed", "18446744073709551615"}, true},
        {{"--seed", "99999999999999999999"}, false},  // out of range, not clamped
        {{"--seed", "-3"}, false},
        {{"--seed", "+3"}, false},
        {{"--quality", "0"}, true},
        {{"--quality", "5"}, true},
        {{"--quality", "6"}, false},         // no such level
        {{"--quality", "high"}, false},
        {{"--frames", "1e3"}, false},
        {{"--frames", "0"}, false},
        {{"--event", "nan:focus-lost"}, false},
        {{"--event", "2:focus-lost"}, true},
        {{"--event", "4:online"}, true},
        {{"--event", "4:offline"}, true},
        {{"--event", "4:wifi"}, false},
        {{"--scene", ""}, false},            // would silently run the first scene
        {{"--data-dir", ""}, false},         // would silently use the real save folder
        {{"--input", ""}, false},
        {{"--scene"}, false},
        {{"--stats"}, true},
        {{"--size", "800x360"}, true},
        {{"--size", "800"}, false},
        {{"--size", "10x10"}, false},        // no window that small
        {{"--size", "800x-360"}, false},
        {{"--set", "CarIndex=8"}, true},
        {{"--set", "=8"}, false},            // no key
        {{"--set", "CarIndex"}, false},
    };
    for (const Case& c : cases) {
        // Fresh options for each case keep an accepted value from leaking into the next one.
        AppOptions options;
        std::string error;
        std::string line;
        for (auto& a : c.args) line += a + " ";
        EXPECT_EQ(Parse(c.args, options, error), c.accepted) << line << "-> " << error;
        if (!c.accepted) {
            // A refusal must also explain itself, whichever option caused it.
            EXPECT_FALSE(error.empty()) << line;
        }
    }
}

TEST(CommandLineTest, SeedKeepsEveryBit) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--seed", "18446744073709551615"}, options, error)) << error;
    // This is 2^64 - 1, with all 64 bits set. Passing it through a double would round it to 2^64,
    // and a signed 64-bit integer could not hold it.
    EXPECT_EQ(options.seed, 18446744073709551615ull);
}

TEST(CommandLineTest, SetWritesSavedValuesOfTheirKindBeforeTheSceneStarts) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(testing::TempDir()) / "cli-set";
    // A save left by an earlier run could satisfy the checks below, so the folder is cleared
    // first.
    fs::remove_all(dir);
    AppOptions options;
    std::string error;
    const std::string sample = std::string(OVERTAKE_ASSETS_DIR) + "/scenes/EngineSample.json";
    // The text after the first equals sign decides the kind: 8 is read back as an integer, 1.5 as
    // a float and the rest as a string. Name=a=b is split only once, so its value is a=b.
    ASSERT_TRUE(Parse({"--headless", "--seconds", "0.1", "--scene-file", sample, "--data-dir", (dir / "data").string(),
                       "--set", "CarIndex=8", "--set", "TiltSensitivity=1.5", "--set", "Name=a=b"},
                      options, error))
        << error;
    ASSERT_EQ(Application::Run(options), 0);
    SettingsStore& store = SettingsStore::Main();
    EXPECT_EQ(store.GetInt("CarIndex"), 8);
    EXPECT_FLOAT_EQ(store.GetFloat("TiltSensitivity"), 1.5f);
    EXPECT_EQ(store.GetString("Name"), "a=b");
    store.Close();
    fs::remove_all(dir);
}

// Outputs the command line asked for that never reached their file fail the run.
TEST(CommandLineTest, AnUnwritableDumpEndsWithExitTwo) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(testing::TempDir()) / "cli-dump";
    fs::remove_all(dir);
    const std::string sample = std::string(OVERTAKE_ASSETS_DIR) + "/scenes/EngineSample.json";
    // The two targets fail at different moments. The first cannot be opened because its folder
    // does not exist; /dev/full opens normally and fails only when data is written, so checking
    // the open alone would miss it.
    for (const std::string dump : {(dir / "missing" / "dump.json").string(), std::string("/dev/full")}) {
        SCOPED_TRACE(dump);
        AppOptions options;
        std::string error;
        ASSERT_TRUE(Parse({"--headless", "--seconds", "0.1", "--scene-file", sample, "--data-dir", (dir / "data").string(),
                           "--dump", dump},
                          options, error))
            << error;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Application::Run(options), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write the scene dump"), std::string::npos);
        // The next pass uses the same data folder, so the shared store is closed before another
        // run opens it.
        SettingsStore::Main().Close();
    }
    fs::remove_all(dir);
}

TEST(CommandLineTest, AMissingOrBrokenInputScriptEndsWithExitTwo) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(testing::TempDir()) / "cli-input";
    fs::create_directories(dir);
    fs::path broken = dir / "broken.json";
    // This is valid JSON with an unknown key name, so it passes the JSON parser and must be
    // refused when the key is looked up.
    std::ofstream(broken) << "[{\"t\": 1, \"key\": \"NoSuchKey\", \"down\": true}]";
    for (fs::path script : {dir / "missing.json", broken}) {
        AppOptions options;
        options.headless = true;
        options.seconds = 0.1f;
        options.dataDir = (dir / "data").string();
        options.inputScript = script.string();
        EXPECT_EQ(Application::Run(options), 2) << script;
    }
    fs::remove_all(dir);
}

// A host that owns the frame loop (the browser) runs the game one Frame at a time.
TEST(CommandLineTest, AHostCanStepTheGameFrameByFrame) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(testing::TempDir()) / "cli-frames";
    fs::remove_all(dir);
    AppOptions options;
    options.headless = true;
    options.sceneFile = std::string(OVERTAKE_ASSETS_DIR) + "/scenes/EngineSample.json";
    // The limit is in frames, so the host does not have to decide when to stop.
    options.frames = 3;
    options.dataDir = (dir / "data").string();
    ASSERT_EQ(Application::Start(options), 0);
    ASSERT_NE(Application::CurrentWorld(), nullptr);
    int frames = 0;
    while (Application::Frame(1.0f)) ++frames;  // the fixed clock ignores the real time
    // Frame returns true for each of the three frames and false on the fourth call. The world's
    // own count, checked next, shows that this last call did not advance the game.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(Application::CurrentWorld()->time().frameCount, 3);
    testing::internal::CaptureStdout();
    // Finish prints the summary and returns the exit code, so the capture has to begin before it.
    EXPECT_EQ(Application::Finish(), 0);
    std::string summary = testing::internal::GetCapturedStdout();
    EXPECT_NE(summary.find("frames: 3"), std::string::npos) << summary;
    EXPECT_EQ(Application::CurrentWorld(), nullptr);
    EXPECT_FALSE(Application::Frame(1.0f));  // nothing runs after Finish
    SettingsStore::Main().Close();
    fs::remove_all(dir);
}

// Windowed play runs until the player quits; a measured run (--seconds) ends on its own.
TEST(CommandLineTest, AWindowedRunEndsAfterTheSecondsAskedFor) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(testing::TempDir()) / "cli-windowed";
    fs::remove_all(dir);
    for (bool given : {true, false}) {
        AppOptions options;
        std::string error;
        std::vector<std::string> args = {"--scene-file", std::string(OVERTAKE_ASSETS_DIR) + "/scenes/EngineSample.json", "--data-dir",
                                         (dir / "data").string()};
        if (given) args.insert(args.end(), {"--seconds", "0.5"});
        ASSERT_TRUE(Parse(args, options, error)) << error;
        // Windowed mode and the length are set by hand in both passes. The only difference left is
        // whether --seconds was on the command line, so the value of 0.5 alone must not end a
        // windowed run.
        options.windowed = true;
        options.seconds = 0.5f;
        ASSERT_EQ(Application::Start(options), 0);
        // One game frame of real time per displayed frame: the run's seconds are game time.
        const float frameTime = Application::CurrentWorld()->FixedFrameTime();
        // Rounding guards against a quotient just below a whole number. With a frame of 1/60 s,
        // for example, this gives 30.
        const int inHalfASecond = static_cast<int>(std::lround(0.5 / frameTime));
        int frames = 0;
        while (frames < 2 * inHalfASecond && Application::Frame(frameTime)) ++frames;
        // The loop stops at twice the expected count, since a run without --seconds would go on.
        // With 30 frames in half a second, the passes end at 30 and 60.
        EXPECT_EQ(frames, given ? inHalfASecond : 2 * inHalfASecond) << (given ? "with --seconds" : "without");
        EXPECT_EQ(Application::Finish(), 0);
        SettingsStore::Main().Close();
    }
    fs::remove_all(dir);
}

TEST(CommandLineTest, TheSummarySaysWhenTheRunWasNotSaved) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(testing::TempDir()) / "cli-unsaved";
    fs::remove_all(dir);
    // A save this run cannot write to: a file in place of the save folder.
    fs::create_directories(dir);
    // The data folder option will point at this regular file, so no folder can be created under
    // that path.
    std::ofstream(dir / "blocker") << "a file, not a folder";
    AppOptions options;
    options.headless = true;
    options.seconds = 0.1f;
    options.sceneFile = std::string(OVERTAKE_ASSETS_DIR) + "/scenes/EngineSample.json";  // a sample, outside the build list
    options.dataDir = (dir / "blocker").string();
    testing::internal::CaptureStdout();
    int code = Application::Run(options);
    std::string summary = testing::internal::GetCapturedStdout();
    // A run that could not save still counts as successful, unlike one whose requested dump
    // failed; only the summary tells of it.
    EXPECT_EQ(code, 0);
    EXPECT_NE(summary.find("save: NOT SAVED (cannot create the save folder)"), std::string::npos) << summary;
    SettingsStore::Main().Close();
    fs::remove_all(dir);
}

// A save that could not be read is replaced in the open, not silently: the player is told on
// screen where the old one was kept.
TEST(CommandLineTest, ASaveSetAsideIsToldOnScreen) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(testing::TempDir()) / "cli-damaged";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // These 5000 bytes are no readable database, yet Start below must still succeed by setting the
    // file aside and beginning a new one.
    std::ofstream(dir / "settings.db") << std::string(5000, 'z');
    AppOptions options;
    options.headless = true;
    options.seconds = 0.1f;
    options.sceneFile = std::string(OVERTAKE_ASSETS_DIR) + "/scenes/EngineSample.json";
    options.dataDir = dir.string();
    ASSERT_EQ(Application::Start(options), 0);
    ASSERT_TRUE(Application::Frame(0.0f));
    const std::string notice = SettingsStore::Main().Notice();
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test. What follows "damaged-" is not fixed, so the end of the sentence is checked
    // separately.
    EXPECT_EQ(notice.rfind("Your save could not be read and was kept aside as settings.db.damaged-", 0), 0u) << notice;
    EXPECT_NE(notice.find("; a new one was started"), std::string::npos) << notice;
    // The text in the store is not enough: an object for it must also exist in the running world.
    EXPECT_NE(Application::CurrentWorld()->Find("Save Notice"), nullptr);
    // The capture only keeps the summary out of the test output; its text is thrown away.
    testing::internal::CaptureStdout();
    Application::Finish();
    testing::internal::GetCapturedStdout();
    SettingsStore::Main().Close();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
