// The gameplay HUD on the real highway scene, as a player meets it: the pause menu and the
// car's sounds, putting the car back on the road, which pedals are shown, the camera and
// control-mode buttons, and where the low-energy offer sits.

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/PlayerHandler.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace engine;

namespace runtest {
namespace {

class HighwayHudTest : public ::testing::Test {
protected:
    void Load(const char* scene = "Town_Highway", int carIndex = 0) {
        game = std::make_unique<test::GameWorld>();
        game->store().SetInt("CarIndex", carIndex);
        ASSERT_TRUE(game->LoadScene(scene));
        car = game->world().FindWithTag("Player");
        ASSERT_NE(car, nullptr);
        body = car->GetComponent<RigidBody>();
        run = car->GetComponent<PlayerHandler>();
        hud = MenuHandlerGameplay::Instance();
        ASSERT_NE(hud, nullptr);
    }
    void Click(const std::string& path) {
        SceneObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<Button>()->Click();
    }
    SceneObject* Find(const std::string& path) { return game->world().Find(path); }

    std::unique_ptr<test::GameWorld> game;
    SceneObject* car = nullptr;
    RigidBody* body = nullptr;
    PlayerHandler* run = nullptr;
    MenuHandlerGameplay* hud = nullptr;
};

TEST_F(HighwayHudTest, ClosingThePauseMenuBringsTheCarsLoopingSoundsBack) {
    Load();
    game->RunGameSeconds(2.0f);
    AudioSource* engineSound = car->transform().Find("Engine Sound AudioSource")->sceneObject().GetComponent<AudioSource>();
    AudioSource* skid = car->transform().Find("Skid Sound AudioSource")->sceneObject().GetComponent<AudioSource>();
    ASSERT_TRUE(engineSound->isPlaying());
    ASSERT_TRUE(skid->isPlaying());

    Click("GameplayHUD/GameplayCanvas/PauseButton");
    EXPECT_FALSE(engineSound->isPlaying());
    game->Frames(20);
    Click("GameplayHUD/MenuCanvas/OptionsMenu/Panel/ResumeButton");
    EXPECT_TRUE(engineSound->isPlaying());
    EXPECT_TRUE(skid->isPlaying());
    game->RunGameSeconds(1.0f);
    EXPECT_TRUE(engineSound->isPlaying()) << "for the rest of the run";
}

TEST_F(HighwayHudTest, ResetPutsTheCarUprightOnTheRoadAtItsDistanceInTheNearestLane) {
    Load();
    game->RunGameSeconds(1.0f);
    // Far down the road, tumbling off its right edge: the road has moved on with the car, the
    // spawn point (z = 0) has none under it any more.
    car->transform().SetPositionAndRotation({2.2f, 0.6f, 900.0f}, Quaternion::Euler(0.0f, 30.0f, 80.0f));
    body->SetVelocity({4.0f, -6.0f, 20.0f});
    game->RunGameSeconds(1.0f);
    const float z = car->transform().position().z;

    Click("GameplayHUD/GameplayCanvas/PauseButton");
    Click("GameplayHUD/MenuCanvas/OptionsMenu/Panel/ResetButton");
    Click("GameplayHUD/MenuCanvas/OptionsMenu/Panel/ResumeButton");
    EXPECT_EQ(body->velocity(), Vector3::Zero()) << "at rest";
    EXPECT_NEAR(car->transform().position().z, z, 1e-3f) << "at its own distance";
    EXPECT_NEAR(car->transform().position().x, 3.0f, 1e-3f) << "the lane nearest to x = 2.2";

    game->RunGameSeconds(3.0f);
    const Vector3 at = car->transform().position();
    EXPECT_GT(at.y, -0.2f) << "on the road, not in the void";
    EXPECT_LT(at.y, 1.5f);
    EXPECT_GT(at.z, z) << "driving on";
    const Vector3 up = car->transform().up();
    EXPECT_GT(up.y, 0.95f) << "upright";
    EXPECT_FALSE(run->gameover) << "the run goes on";
    EXPECT_LT(car->transform().position().x, 3.8f);
}

TEST_F(HighwayHudTest, OnlyThePedalsThatActInTheVehicleAndModeAreShown) {
    struct Case {
        const char* scene;
        int carIndex;   // 8: the helicopter
        bool tilt;      // tilt steering chosen during the run
        bool steering;  // left and right shown
        bool handbrake;
        bool boost;
    } cases[] = {
        {"Town_Highway", 0, false, true, false, true},    // the highway ignores the handbrake
        {"Town_Highway", 0, true, false, false, true},    // tilt steers: no left and right
        {"Town_FreeRoam", 0, false, true, true, true},    // a car in free roam uses them all
        {"Town_FreeRoam", 0, true, false, true, true},
        {"Town_FreeRoam", 8, false, true, false, false},  // the helicopter: gas, brake, left, right
        {"Town_FreeRoam", 8, true, true, false, false},   // its left and right yaw, tilt or not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " car " << c.carIndex << (c.tilt ? " tilt" : " pedals"));
        Load(c.scene, c.carIndex);
        game->Frames(2);
        if (c.tilt) Click("Canvas/Tilt Mode");
        game->Frames(2);
        Transform& canvas = Find("Canvas")->transform();  // world().Find sees active objects only
        auto shown = [&](const char* pedal) {
            Transform* p = canvas.Find(pedal);
            return p && p->sceneObject().activeInHierarchy();
        };
        EXPECT_TRUE(shown("Gas"));
        EXPECT_TRUE(shown("Brake"));
        EXPECT_EQ(shown("Left"), c.steering);
        EXPECT_EQ(shown("Right"), c.steering);
        EXPECT_EQ(shown("Handbrake"), c.handbrake);
        EXPECT_EQ(shown("Boost"), c.boost);
    }
}

}  // namespace
}  // namespace runtest
