#pragma once
// The start-up suites' fixture: the front-end fixture (fresh store and world, the game's build
// list and templates, buttons pressed as a finger does) starting in the first scene, with the
// connection and focus changes a phone sees, and the scenes that became active.

#include "engine/ads/AdSimulation.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "game/startup/CheckMemoryDevice.h"
#include "tests/game/frontend/FrontEndFixture.h"

#include <string>
#include <vector>

namespace startuptest {

class StartupTest : public frontendtest::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        CheckMemoryDevice::NeverAsk = false;  // a new run of the app
    }
    void TearDown() override {
        CheckMemoryDevice::NeverAsk = false;
        engine::Platform::SetFolderOpenerForTests({});
        FrontEndTest::TearDown();
    }

    /// Launches the app: the first scene of the build list, online or not.
    void Launch(bool online) {
        SetOnline(online);
        LoadScene(game->scenes().SceneNameAt(0));
    }
    void SetOnline(bool online) { engine::Platform::SetOfflineOverride(!online); }
    /// The player leaves the app and comes back.
    void SwitchAppsAndBack() {
        world().NotifyFocus(false);
        Frames(1);
        world().NotifyFocus(true);
        Frames(1);
    }
    std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }
    /// The scenes that became active, in order.
    std::vector<std::string> SceneChanges() {
        std::vector<std::string> names;
        for (const auto& change : game->scenes().sceneChanges()) names.push_back(change.name);
        return names;
    }
    /// The facade object, active or not.
    engine::SceneObject* Facade() {
        for (const auto& o : world().objects())
            if (o->name() == "AdCallScriptPrefab" && !o->transform().parent()) return o.get();
        return nullptr;
    }
    bool FacadeOn() { return Facade() && Facade()->activeInHierarchy(); }
    bool NoInternetPanelShown() { return Shown("InternetCheck/NoInternetPanel"); }
    /// Banner requests both simulated networks have had so far (after their callbacks ran).
    int BannerRequests() {
        engine::ads::AdSimulation& ads = engine::ads::AdSimulation::Current();
        ads.WaitForCallbacks();
        Frames(1);  // work the callbacks queued for the main thread
        return ads.LoadRequests(engine::ads::AdNetwork::A, engine::ads::AdFormat::Banner) +
               ads.LoadRequests(engine::ads::AdNetwork::B, engine::ads::AdFormat::Banner);
    }
};

}  // namespace startuptest
