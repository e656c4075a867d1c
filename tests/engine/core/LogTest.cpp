// The log file: repeated lines folded into a count, the file rotated at its size limit with
// one previous file kept, so a network failing every frame cannot fill the device.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using engine::Log;

namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("overtake-log-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "overtake.log").string();
    }
    void TearDown() override {
        Log::SetFile("");
        Log::SetFileLimit(Log::DefaultFileLimit);
        std::filesystem::remove_all(dir);
    }
    static std::string Read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(LogFileTest, LinesThatKeepComingBackAreFoldedIntoACount) {
    Log::SetFile(path);
    Log::Info("start");
    for (int frame = 0; frame < 58; ++frame) {  // two failures retried every frame, interleaved
        Log::Info("Error loading Ad Unit: Interstitial_Android - NO_FILL - No fill");
        Log::Info("Banner Error: No fill");
    }
    for (int i = 0; i < 10; ++i) Log::Info("other line ", i);  // pushes the two out of the window
    Log::FlushFile();
    const std::string text = Read(path);
    EXPECT_EQ(text.find("[info] start\n[info] Error loading Ad Unit: Interstitial_Android - NO_FILL - No fill\n"
                        "[info] Banner Error: No fill\n"),
              0u)
        << text;
    EXPECT_NE(text.find("[info] Error loading Ad Unit: Interstitial_Android - NO_FILL - No fill \u2026 repeated 57 times\n"),
              std::string::npos) << text;
    EXPECT_NE(text.find("[info] Banner Error: No fill \u2026 repeated 57 times\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[info] other line 9\n"), std::string::npos) << text;
    EXPECT_LT(text.size(), 700u) << "a handful of lines, not 116";
}

TEST_F(LogFileTest, TheFileRotatesAtItsLimitKeepingOnePreviousFile) {
    Log::SetFileLimit(4000);
    Log::SetFile(path);
    for (int i = 0; i < 1000; ++i) Log::Warning("distinct line number ", i);  // about 36 KB
    const auto size = std::filesystem::file_size(path);
    EXPECT_LT(size, 4000u);
    ASSERT_TRUE(std::filesystem::exists(path + ".1"));
    EXPECT_LT(std::filesystem::file_size(path + ".1"), 4100u);
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    EXPECT_NE(Read(path).find("distinct line number 999"), std::string::npos) << "the newest lines are in the file";
    // A later launch appends to the file and rotates it once it is full.
    Log::SetFile("");
    Log::SetFileLimit(size);
    Log::SetFile(path);
    Log::Info("next launch");
    EXPECT_EQ(Read(path), "[info] next launch\n");
    EXPECT_NE(Read(path + ".1").find("distinct line number 999"), std::string::npos);
}

}  // namespace
