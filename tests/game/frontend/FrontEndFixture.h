#pragma once
// The front-end suites' fixture: a fresh headless world and settings store per test, the
// game's own build list and templates, and helpers to load the main menu and press its
// buttons the way a finger does (the button's click).

#include "engine/app/Platform.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace frontendtest {

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(std::string(OVERTAKE_ASSETS_DIR) + "/resources");
        engine::Resources::ClearCache();
        engine::Platform::SetOfflineOverride(true);  // no ad requests go anywhere
        NewWorld();
    }
    void TearDown() override {
        t.reset();
        engine::SettingsStore::Main().Close();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        engine::Platform::SetOfflineOverride(std::nullopt);
        engine::Resources::SetRoot(previousRoot_);
        engine::Resources::ClearCache();
    }

    /// A fresh world and store with the game's build list.
    void NewWorld() {
        t.reset();
        static std::atomic<int> counter{0};
        dataDir_ = (std::filesystem::path(testing::TempDir()) /
                    ("overtake-frontend-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                       .string();
        std::filesystem::remove_all(dataDir_);
        t = std::make_unique<test::TestWorld>();
        ASSERT_TRUE(store().Open(dataDir_));
        ASSERT_TRUE(t->scenes->LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes"));
        engine::Time::SetTimeScale(1.0f);
    }

    void LoadScene(const std::string& name) {
        std::string error;
        ASSERT_TRUE(t->scenes->LoadSceneNow(name, &error)) << error;
    }

    /// The object at a path, active or not ("Menu Canvas/EntranceMenu/PlayButton").
    engine::SceneObject* At(const std::string& path) const {
        size_t slash = path.find('/');
        engine::SceneObject* root = t->world.Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* part = root->transform().Find(path.substr(slash + 1));
        return part ? &part->sceneObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        engine::SceneObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        engine::SceneObject* o = At(path);
        engine::Text* text = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : "<no text>";
    }
    /// Presses a button that is on screen; fails the test when it is hidden or missing.
    void Tap(const std::string& path) {
        engine::SceneObject* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not on screen";
        o->GetComponent<engine::Button>()->Click();
    }
    void Frames(int n) { t->Frames(n); }
    /// Runs 0.02 s frames for this many seconds of real time.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

    engine::SettingsStore& store() { return engine::SettingsStore::Main(); }
    engine::World& world() { return t->world; }

    std::unique_ptr<test::TestWorld> t;
    std::string dataDir_;
    std::string previousRoot_;
};

}  // namespace frontendtest
