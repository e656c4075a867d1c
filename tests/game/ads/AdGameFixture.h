#pragma once
// The game's ad suites: a headless world with both simulated networks (built-in behaviour,
// network B's three placements of the facade template), a fresh settings store, the device
// online, the real wall clock, and the ad facade object placed from its template.

#include "engine/ads/AdSimulation.h"
#include "engine/app/Platform.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardedAddsSettings.h"
#include "game/ads/WallClock.h"
#include "tests/engine/ads/AdFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <unistd.h>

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
        engine::Platform::SetOfflineOverride(std::nullopt);
        WallClock::SetForTests(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }
    void NewWorld() {
        w.reset();
        w = std::make_unique<AdWorld>();
        static std::atomic<int> counter{0};
        auto dir = std::filesystem::path(testing::TempDir()) /
                   ("overtake-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(engine::SettingsStore::Main().Open(dir.string()));
        sim().Network(engine::ads::AdNetwork::B).placements = {{"Interstitial_Android", engine::ads::AdFormat::Interstitial},
                                                             {"Rewarded_Android", engine::ads::AdFormat::Rewarded},
                                                             {"Banner_Android", engine::ads::AdFormat::Banner}};
        engine::Time::SetTimeScale(1.0f);
    }
    engine::ads::AdSimulation& sim() { return w->sim(); }
    engine::World& world() { return w->world->world; }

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

    std::unique_ptr<AdWorld> w;
};

}  // namespace adtest
