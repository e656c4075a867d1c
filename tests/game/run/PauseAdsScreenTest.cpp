// In a window: a highway run with the ad facade object placed, at a landscape phone size and
// at 1280x720. Pausing shows the interstitial over the game, then (closed by touch) the
// banners the pause menu asks for; the low-energy offer's rewarded view refills the battery;
// the pause button stays reachable under the top banner's strip.
// Set OVERTAKE_AD_SCREENSHOTS to a folder to keep the pictures of each step.

#include "engine/ads/AdSimulation.h"
#include "engine/app/AdOverlay.h"
#include "engine/platform/Platform.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/run/PlayerHandler.h"
#include "tests/engine/render/WindowedFixture.h"

#include <cstdlib>

using namespace engine;
using engine::ads::AdFormat;
using engine::ads::AdNetwork;

namespace {

class PauseAdsScreenTest : public test::WindowedTest {
protected:
    void TearDown() override {
        Platform::SetOfflineOverride(std::nullopt);
        Time::SetTimeScale(1.0f);
        WindowedTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
    }
    void Tap(const std::string& path) {
        SceneObject* o = world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        Rect r = o->GetComponent<RectTransform>()->screenRect();
        Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        world->GetSystem<UiSystem>()->PointerDown(5, at);
        world->GetSystem<UiSystem>()->PointerUp(5, at);
    }
    void TapClose() {
        Button* close = world->GetSystem<AdOverlay>()->closeButton();
        ASSERT_NE(close, nullptr);
        Tap(close->sceneObject().Path());
    }
    /// Writes the frame on screen; kept when OVERTAKE_AD_SCREENSHOTS names a folder.
    void Shot(const std::string& name) {
        const char* keep = std::getenv("OVERTAKE_AD_SCREENSHOTS");
        std::string file = keep && *keep ? std::string(keep) + "/" + name + ".png" : OutputFile(name + ".png");
        EXPECT_TRUE(Screenshot::Capture(file)) << file;
    }
    ads::AdSimulation& sim() { return *world->GetSystem<ads::AdSimulation>(); }
};

TEST_F(PauseAdsScreenTest, PausingShowsTheInterstitialThenTheBannersAndTheOfferRefillsTheBattery) {
    for (auto [width, height] : {std::pair{800, 360}, std::pair{1280, 720}}) {
        SCOPED_TRACE(width);
        EngineConfig config;
        config.windowWidth = width;
        config.windowHeight = height;
        OVERTAKE_SKIP_WITHOUT_DISPLAY(Open(config));
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        Platform::SetOfflineOverride(false);
        ASSERT_TRUE(SettingsStore::Main().Open(OutputFile("store-" + size)));
        for (AdNetwork n : {AdNetwork::A, AdNetwork::B}) sim().Format(n, AdFormat::Rewarded).length = 1.0f;
        auto* scenes = world->GetSystem<SceneManager>();
        ASSERT_TRUE(scenes->LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes"));
        std::string error;
        SceneObject* prefab = Resources::LoadTemplate("AdCallScriptPrefab", &error);
        ASSERT_NE(prefab, nullptr) << error;
        world->DontDestroyOnLoad(world->Instantiate(*prefab));
        ASSERT_TRUE(scenes->LoadSceneNow("Town_Highway", &error)) << error;
        Frames(150);  // the networks start and fill; the facade shows the banner at 4 s of game time
        ASSERT_EQ(sim().Shows(AdNetwork::B, AdFormat::Interstitial), 0);

        Tap("GameplayHUD/GameplayCanvas/PauseButton");
        Frames(2);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(sim().Shows(AdNetwork::B, AdFormat::Interstitial), 1) << "network B's interstitial comes first";
        EXPECT_NE(world->GetSystem<AdOverlay>()->fullScreenText().find("network B interstitial"), std::string::npos);
        Shot("pause-interstitial-" + size);

        TapClose();
        Frames(2);
        EXPECT_EQ(world->GetSystem<AdOverlay>()->fullScreenText(), "");
        EXPECT_EQ(world->GetSystem<AdOverlay>()->visibleBannerCount(), 2) << "the standard and the custom banner";
        Shot("pause-banners-" + size);

        Tap("GameplayHUD/MenuCanvas/OptionsMenu/Panel/ResumeButton");
        Frames(2);
        PlayerHandler* run = world->FindWithTag("Player")->GetComponent<PlayerHandler>();
        run->totalEnergy = 5.0f;
        Frames(2);
        Shot("low-energy-offer-" + size);
        Tap("GameplayHUD/GameplayCanvas/LowEnergyOffer/WatchAdButton");
        Frames(2);
        EXPECT_EQ(sim().Shows(AdNetwork::B, AdFormat::Rewarded), 1);
        Shot("rewarded-playing-" + size);
        Frames(62);
        Shot("rewarded-closable-" + size);
        TapClose();
        Frames(2);
        EXPECT_GT(run->totalEnergy, 90.0f);
        EXPECT_FALSE(run->gameover);
        Shot("refilled-" + size);
        ASSERT_GE(world->GetSystem<AdOverlay>()->visibleBannerCount(), 1);
        Tap("GameplayHUD/GameplayCanvas/PauseButton");
        Frames(2);
        EXPECT_EQ(Time::timeScale(), 0.0f) << "the pause button stays clear of the top banner";
        world.reset();
    }
}

}  // namespace
