#pragma once
// The front-end suites' fixture: the shared game world (fresh store, world, seed, the game's
// build list) with the game's own templates, the device offline unless a test says otherwise,
// and helpers to load the main menu and press its buttons the way a finger does (the
// button's click, refused when the button is not on screen).

#include "engine/platform/Platform.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace frontendtest {

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Platform::SetOfflineOverride(true);  // no ad requests go anywhere
        NewWorld();
    }
    void TearDown() override {
        game.reset();
        engine::Platform::SetOfflineOverride(std::nullopt);
    }

    /// A fresh world and store with the game's build list and templates.
    void NewWorld() {
        game.reset();
        game.emplace();
        engine::Resources::SetRoot(std::string(OVERTAKE_ASSETS_DIR) + "/resources");
        engine::Resources::ClearCache();
    }

    void LoadScene(const std::string& name) { ASSERT_TRUE(game->LoadScene(name)); }

    /// The object at a path, active or not ("Menu Canvas/EntranceMenu/PlayButton").
    engine::SceneObject* At(const std::string& path) {
        size_t slash = path.find('/');
        engine::SceneObject* root = world().Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* part = root->transform().Find(path.substr(slash + 1));
        return part ? &part->sceneObject() : nullptr;
    }
    bool Shown(const std::string& path) {
        engine::SceneObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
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
    void Frames(int n) { game->Frames(n); }
    /// Runs 0.02 s frames for this many seconds of real time.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

    engine::SettingsStore& store() { return game->store(); }
    engine::World& world() { return game->world(); }

    std::optional<test::GameWorld> game;
};

}  // namespace frontendtest
