#pragma once
// Shared set-up of the render suites: a headless world, helpers to place cameras, lights and
// renderers, and the quality level put back after each test (it is process-wide).

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace test {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetHeadlessSize(1280, 720);
        engine::QualitySettings::SetQualityLevel(3);
        render = t.world.GetSystem<engine::RenderSystem>();
        ASSERT_NE(render, nullptr);
    }
    void TearDown() override {
        engine::QualitySettings::SetQualityLevel(3);
        std::error_code ec;
        std::filesystem::remove_all(TempDir(), ec);
    }

    engine::Camera* MakeCamera(engine::Vector3 position, engine::Vector3 euler = {}, const char* name = "Camera") {
        engine::SceneObject* o = t.world.CreateObject(name);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<engine::Camera>();
    }
    engine::MeshRenderer* MakeBox(engine::Vector3 position, const char* name = "Box") {
        engine::SceneObject* o = t.world.CreateObject(name);
        o->transform().SetPosition(position);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = engine::Assets::Find<engine::Mesh>("Box");
        return r;
    }
    engine::Light* MakeLight(engine::LightType type, engine::Vector3 position, float range = 10.0f) {
        engine::SceneObject* o = t.world.CreateObject("Light");
        o->transform().SetPosition(position);
        auto* l = o->AddComponent<engine::Light>();
        l->lightType = type;
        l->range = range;
        return l;
    }
    /// This process's scratch folder (removed after each test).
    static std::filesystem::path TempDir() {
        return std::filesystem::temp_directory_path() / ("overtake-render-" + std::to_string(::getpid()));
    }
    /// Writes a scene (or any) file into the scratch folder and returns its path.
    std::string WriteScene(const std::string& json, const std::string& name = "Scene") {
        std::filesystem::create_directories(TempDir());
        std::string file = (TempDir() / (name + ".json")).string();
        std::ofstream(file) << json;
        return file;
    }

    TestWorld t;
    engine::RenderSystem* render = nullptr;
};

}  // namespace test
