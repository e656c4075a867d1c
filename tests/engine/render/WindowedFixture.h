#pragma once
// A world with a real window (under Xvfb in CI), for the suites that draw. Tests using it
// skip themselves when no display can be opened.

#include "engine/core/Random.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/ImageFiles.h"
#include "engine/scene/EngineSystems.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace test {

/// RGBA pixels of a PNG, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]; }
};

class WindowedTest : public ::testing::Test {
protected:
    /// Opens the window and installs every system windowed; false when there is no display.
    bool Open(engine::EngineConfig config) {
        config.windowed = true;
        world = std::make_unique<engine::World>();
        world->MakeCurrent();
        engine::Random::InitState(1);
        engine::EngineSystems::Install(*world, config);
        return engine::Window::IsOpen() && world->GetSystem<engine::RenderSystem>()->drawing();
    }
    bool LoadScene(const std::string& file, std::string* error) {
        return world->GetSystem<engine::SceneManager>()->LoadSceneFile(file, "Windowed", error);
    }
    /// A file in this process's output folder (removed after the test unless keepOutput).
    static std::string OutputFile(const std::string& name) {
        std::filesystem::create_directories(OutputDir());
        return (OutputDir() / name).string();
    }
    static std::filesystem::path OutputDir() {
        return std::filesystem::temp_directory_path() / ("overtake-render-out-" + std::to_string(::getpid()));
    }
    static bool ReadPng(const std::string& file, Image& image) {
        std::string error;
        return engine::ReadImageRgba(file, image.width, image.height, image.rgba, &error);
    }
    void TearDown() override {
        world.reset();  // closes the window
        engine::QualitySettings::SetQualityLevel(3);
        std::error_code ec;
        if (!keepOutput) std::filesystem::remove_all(OutputDir(), ec);
    }

    std::unique_ptr<engine::World> world;
    bool keepOutput = false;  ///< leave the screenshots for a look
};

}  // namespace test

#define OVERTAKE_SKIP_WITHOUT_DISPLAY(opened) \
    if (!(opened)) GTEST_SKIP() << "no display to open a window on (run under xvfb-run)"
