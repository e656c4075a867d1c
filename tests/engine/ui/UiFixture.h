#pragma once
// A headless world for the UI suites: scenes written as JSON text, a screen size set per
// test (restored after), pointer injection through the UI system.

#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetHeadlessSize(1280, 720); }
    void TearDown() override { engine::Screen::SetHeadlessSize(1280, 720); }

    static std::string WriteScene(const std::string& name, const std::string& json) {
        auto dir = std::filesystem::temp_directory_path() / ("overtake-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        auto file = dir / (name + ".json");
        std::ofstream(file) << json;
        return file.string();
    }
    /// Loads a scene from JSON text; false with the loader's error in *error.
    bool Load(const std::string& json, std::string* error = nullptr) {
        return t.scenes->LoadSceneFile(WriteScene("Scene", json), "Scene", error);
    }
    void LoadOrFail(const std::string& json) {
        std::string error;
        ASSERT_TRUE(Load(json, &error)) << error;
    }
    engine::UiSystem& ui() { return *t.world.GetSystem<engine::UiSystem>(); }
    engine::SceneObject* Find(const std::string& path) { return t.world.Find(path); }
    template <typename T> T* Get(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    /// A tap: down and up at one point (screen pixels, origin bottom-left).
    void Tap(engine::Vector2 at, int pointer = 0) {
        ui().PointerDown(pointer, at);
        ui().PointerUp(pointer, at);
    }

    TestWorld t;
};

}  // namespace test
