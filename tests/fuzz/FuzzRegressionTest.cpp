// Every input a fuzz target ever broke on, kept under tests/fuzz/regressions/<target>/, run
// through the same target code in the normal suite (a crash or a broken property fails).

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The name does double duty: it is the folder of kept inputs and the last part of the test's name.
struct Target {
    const char* name;
    void (*init)();
    void (*one)(const uint8_t*, size_t);
};

// A target without a folder yields an empty list, so its test passes with nothing to run.
// Subfolders are not searched, and the files come in no fixed order.
std::vector<std::string> Inputs(const char* target) {
    std::vector<std::string> files;
    const fs::path dir = fs::path(OVERTAKE_FUZZ_REGRESSIONS_DIR) / target;
    if (fs::exists(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) files.push_back(e.path().string());
    return files;
}

class FuzzRegression : public ::testing::TestWithParam<Target> {
protected:
    // A target's init may change settings that the whole process shares, so they are put back even
    // after a failed input, before other tests run.
    void TearDown() override {
        engine::Resources::SetRoot(std::string(OVERTAKE_ASSETS_DIR) + "/resources");
        engine::Resources::ClearCache();
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);  // as TestMain leaves it
    }
};

TEST_P(FuzzRegression, KeptInputsRunClean) {
    const Target& target = GetParam();
    // Set-up runs once per target, not per file, so all inputs share whatever state it leaves.
    target.init();
    for (const std::string& file : Inputs(target.name)) {
        SCOPED_TRACE(file);
        // Binary mode keeps the bytes exactly as stored, line endings and zeros included.
        std::ifstream f(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        // The buffer lives only for this round of the loop, so a target must not keep the pointer.
        target.one(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression,
                         ::testing::Values(Target{"Scene", fuzz::SceneInit, fuzz::SceneOne},
                                           Target{"Template", fuzz::TemplateInit, fuzz::TemplateOne},
                                           Target{"InputScript", fuzz::InputScriptInit, fuzz::InputScriptOne},
                                           Target{"Settings", fuzz::SettingsInit, fuzz::SettingsOne}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
