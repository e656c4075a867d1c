#pragma once
// The player-run suites' fixture: a fresh test::GameWorld (store, headless world, seed) per
// StartRun with the run scene of tests/data/run/scenes (ad facade stand-in, the gameplay HUD
// template, highway settings and a floating player car), the device online, and the player run
// added to the car the way the scene vehicle spawner does it.

#include "engine/app/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Text.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/GameScene.h"
#include "game/setup/VehicleController.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace runtest {

/// Stands in for the ad facade object's components: records the operations it is sent.
class RunTestAdFacade : public engine::Component {
    OVERTAKE_COMPONENT(RunTestAdFacade)
public:
    std::vector<std::string> calls;
    void ShowAllInterstitialAds() { calls.push_back("ShowAllInterstitialAds"); }
    void ShowAllBannerAds() { calls.push_back("ShowAllBannerAds"); }
    void ShowCustomBannerNetA() { calls.push_back("ShowCustomBannerNetA"); }
    void HideCustomBannerNetA() { calls.push_back("HideCustomBannerNetA"); }
    void HideAllBannerAds() { calls.push_back("HideAllBannerAds"); }
    /// The calls after the first `skip` ones.
    std::vector<std::string> Since(size_t skip) const {
        return skip >= calls.size() ? std::vector<std::string>{} : std::vector<std::string>(calls.begin() + skip, calls.end());
    }
};

/// Counts the named messages the run sends to the car.
class RunTestCarMessages : public engine::Component {
    OVERTAKE_COMPONENT(RunTestCarMessages)
public:
    std::map<std::string, int> count;
    void DisableController() { count["DisableController"] += 1; }
    void EnableLowBattery() { count["EnableLowBattery"] += 1; }
    void DisableLowBattery() { count["DisableLowBattery"] += 1; }
    void Crashed() { count["Crashed"] += 1; }
};

using GameType = GameScene::GameType;

class RunTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Platform::SetOfflineOverride(false); }
    void TearDown() override {
        t.reset();
        engine::Platform::SetOfflineOverride(std::nullopt);
    }

    /// A fresh world and store, the run scene loaded, the game type set, the run added.
    void StartRun(GameType type = GameType::highwayMode);
    /// A fresh world with only the build list (for scenes written by the test).
    void NewWorld();

    /// Runs fixed frames (0.02 s real) until at least `seconds` of game time have passed, or
    /// the game is frozen; returns the game time that passed.
    float RunGameSeconds(float seconds);
    void Frame(float realSeconds = 0.02f) { t->world().Step(realSeconds); }

    /// A traffic car (static box) on the "TrafficCar" layer, or on `layer`.
    engine::SceneObject* AddBox(const std::string& name, engine::Vector3 position,
                                engine::Vector3 size = {1.8f, 1.2f, 4.0f}, const std::string& layer = "TrafficCar");
    /// Texts of the floating labels under the in-run HUD canvas.
    std::vector<std::string> Labels() const;
    /// An active object by name or path.
    engine::SceneObject* Find(const std::string& path) const { return t->world().Find(path); }
    /// A descendant of the HUD by path ("GameoverCanvas/Panel/bestText"), active or not.
    engine::SceneObject* HudPart(const std::string& path) const;
    std::string TextOf(const std::string& objectName) const;
    int Sent(const std::string& message) const {
        auto it = messages->count.find(message);
        return it == messages->count.end() ? 0 : it->second;
    }
    engine::SettingsStore& store() { return t->store(); }

    std::unique_ptr<test::GameWorld> t;
    engine::SceneObject* car = nullptr;
    engine::RigidBody* body = nullptr;
    VehicleController* controller = nullptr;
    PlayerHandler* run = nullptr;
    MenuHandlerGameplay* hud = nullptr;
    RunTestAdFacade* ads = nullptr;
    RunTestCarMessages* messages = nullptr;
    GameScene* scene = nullptr;  ///< game type and reset point
};

}  // namespace runtest
