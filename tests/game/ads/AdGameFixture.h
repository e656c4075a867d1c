#pragma once
// The game's ad suites: the game's test world (fresh store, the project's build list) with
// both simulated networks on their built-in behaviour and network B's three placements of the
// facade template, the device online, the real wall clock, and the ad facade object placed
// from its template.

#include "engine/ads/AdSimulation.h"
#include "engine/platform/Platform.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardedAddsSettings.h"
#include "game/ads/WallClock.h"
#include "tests/engine/ads/AdFixture.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>


namespace adtest {

class AdGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Platform::SetOfflineOverride(false);
        RewardedAddsSettings::isRewardedAdsOneButtonClickStatic = false;
        WallClock::SetForTests(nullptr);
        NewWorld();
    }
    void TearDown() override {
        w.reset();
        game.reset();
        engine::Platform::SetOfflineOverride(std::nullopt);
        WallClock::SetForTests(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }
    void NewWorld() {
        w.reset();
        game.reset();
        {
            BuiltInAdBehaviour builtIn;
            game = std::make_unique<test::GameWorld>();
        }
        w = std::make_unique<AdFrames>(&game->world());
        sim().Network(engine::ads::AdNetwork::B).placements = {{"Interstitial_Android", engine::ads::AdFormat::Interstitial},
                                                             {"Rewarded_Android", engine::ads::AdFormat::Rewarded},
                                                             {"Banner_Android", engine::ads::AdFormat::Banner}};
    }
    engine::ads::AdSimulation& sim() { return w->sim(); }
    engine::World& world() { return game->world(); }

    /// The ad facade object from its template, kept across scene loads like the start-up's.
    engine::SceneObject* PlaceFacade() {
        std::string error;
        engine::SceneObject* prefab = engine::Resources::LoadTemplate("AdCallScriptPrefab", &error);
        EXPECT_NE(prefab, nullptr) << error;
        if (!prefab) return nullptr;
        engine::SceneObject* facade = world().Instantiate(*prefab);
        world().DontDestroyOnLoad(facade);
        return facade;
    }
    template <typename T> T* Facade() {
        engine::SceneObject* f = world().Find("AdCallScriptPrefab");
        return f ? f->GetComponent<T>() : nullptr;
    }
    /// A text object of that name (status and value labels).
    engine::Text* Label(const std::string& name) {
        engine::SceneObject* o = world().CreateObject(name);
        return o->AddComponent<engine::Text>();
    }

    std::unique_ptr<test::GameWorld> game;
    std::unique_ptr<AdFrames> w;
};

}  // namespace adtest
