// The gameplay HUD on the real highway scene, as a player meets it: the pause menu and the
// car's sounds, putting the car back on the road, which pedals are shown, the camera and
// control-mode buttons, and where the low-energy offer sits.

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/PlayerHandler.h"
#include "game/vehicles/ChopperDashboard.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/support/GameWorld.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>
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
        SkipArenaIntro();
        car = game->world().FindWithTag("Player");
        ASSERT_NE(car, nullptr);
        body = car->GetComponent<RigidBody>();
        run = car->GetComponent<PlayerHandler>();
        hud = MenuHandlerGameplay::Instance();
        ASSERT_NE(hud, nullptr);
    }
    /// The arena's intro hides the touch controls: the player skips it.
    void SkipArenaIntro() {
        game->Frames(2);  // a scene load (restart) ends the first frame; the intro starts in the next
        if (SceneObject* arena = game->world().Find("Arena")) SendMessage(*arena, "SkipIntro", {}, Require::Receiver);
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

TEST_F(HighwayHudTest, TheCameraButtonCyclesTheFourPresetsAndTheModeOutlastsARestart) {
    struct Case {
        const char* scene;
        float defaultDistance;  // mode 1 (no mode stored yet)
        float modeTwoDistance;  // after one press
    } cases[] = {
        {"Town_Highway", 7.0f, 7.0f * 3.33f / 4.0f},  // the highway's presets keep its own framing at mode 1
        {"Arena", 4.0f, 3.33f},
        {"Town_FreeRoam", 4.0f, 3.33f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        game->Frames(2);
        VehicleCamera* chase = game->world().FindWithTag("MainCamera")->GetComponent<VehicleCamera>();
        EXPECT_FLOAT_EQ(chase->distance, c.defaultDistance);
        SceneObject* button = nullptr;
        for (RectTransform* r : game->world().FindObjectsOfType<RectTransform>())
            if (r->sceneObject().name() == "Camera Mode") button = &r->sceneObject();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy());
        button->GetComponent<Button>()->Click();
        EXPECT_EQ(game->store().GetInt("CamMode"), 2);
        EXPECT_NEAR(chase->distance, c.modeTwoDistance, 1e-4f);

        hud->RestartScene();
        SkipArenaIntro();
        game->Frames(3);
        chase = game->world().FindWithTag("MainCamera")->GetComponent<VehicleCamera>();
        EXPECT_NEAR(chase->distance, c.modeTwoDistance, 1e-4f) << "kept through the restart";
        for (int press = 0; press < 3; ++press)
            for (RectTransform* r : game->world().FindObjectsOfType<RectTransform>())
                if (r->sceneObject().name() == "Camera Mode") r->GetComponent<Button>()->Click();
        EXPECT_EQ(game->store().GetInt("CamMode"), 1) << "3 wraps to 0, then 1";
    }
}

/// Screen rectangles (pixels, origin bottom left) of what a player sees at once.
struct Shown {
    std::string name;
    Rect r;
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(HighwayHudTest, NewButtonsTheOfferAndTheHelicopterGaugesSitInFreeSpaceOnSmallAndLargeScreens) {
    struct Size {
        int w, h;
    } sizes[] = {{1280, 720}, {800, 360}};
    for (const Size& size : sizes) {
        for (const char* scene : {"Town_Highway", "Arena", "Town_FreeRoam", "Heli"}) {
            SCOPED_TRACE(testing::Message() << scene << " at " << size.w << "x" << size.h);
            const bool heli = std::string(scene) == "Heli";
            Screen::SetHeadlessSize(size.w, size.h);
            Load(heli ? "Town_FreeRoam" : scene, heli ? 8 : 0);
            game->store().SetInt("ControlModeOffered", 1);
            game->Frames(3);
            run->totalEnergy = 5.0f;  // the low-energy offer shows
            game->Frames(3);

            std::vector<Shown> shown;
            std::vector<std::string> fresh = {"Touch Mode", "Tilt Mode", "Camera Mode", "Horn"};
            for (RectTransform* rt : game->world().FindObjectsOfType<RectTransform>()) {
                SceneObject& o = rt->sceneObject();
                const std::string& n = o.name();
                const std::string parent = o.transform().parent() ? o.transform().parent()->sceneObject().name() : "";
                const bool hudPart = parent == "GameplayCanvas" || parent == "Canvas" || parent == "Controls" ||
                                     parent == "Arena Canvas";
                // The arena's skip button is up only during its intro, while the pedals are hidden
                // and the energy full.
                if (!hudPart || !o.activeInHierarchy() || n == "LabelAnchor" || n == "Player Marker" || n == "Skip")
                    continue;
                shown.push_back({n, rt->screenRect()});
                if (std::find(fresh.begin(), fresh.end(), n) == fresh.end()) continue;
                // A new button: a thumb's target, with a readable label.
                EXPECT_GE(rt->screenRect().height, 44.0f) << n;
                EXPECT_GE(rt->screenRect().width, 44.0f) << n;
                Text* label = o.GetComponentInChildren<Text>();
                ASSERT_NE(label, nullptr) << n;
                const float pxPerUnit = rt->screenRect().height / rt->sizeDelta.y;
                EXPECT_GE(label->fontSize * pxPerUnit, 15.0f) << n;
            }
            if (heli) {
                const ChopperDashboard::Layout l = ChopperDashboard::LayoutFor(size.w, size.h);
                auto px = [&](const Rect& g) {  // GUI rectangles run from the top left
                    return Rect{g.x * l.scale, size.h - (g.y + g.height) * l.scale, g.width * l.scale, g.height * l.scale};
                };
                shown.push_back({"altitude scale", px(l.altitudeScale)});
                shown.push_back({"altitude read-out", px(l.altitudeReadout)});
                shown.push_back({"throttle read-out", px(l.throttleReadout)});
            }
            // What this layout places — the new buttons, the offer, the gauges — against everything
            // shown with it.
            fresh.insert(fresh.end(), {"LowEnergyOffer", "altitude scale", "altitude read-out", "throttle read-out"});
            auto isFresh = [&](const Shown& e) { return std::find(fresh.begin(), fresh.end(), e.name) != fresh.end(); };
            for (const Shown& a : shown) {
                if (!isFresh(a)) continue;
                EXPECT_TRUE(a.r.x >= 0 && a.r.y >= 0 && a.r.x + a.r.width <= size.w && a.r.y + a.r.height <= size.h)
                    << a.name << " leaves the screen";
                for (const Shown& b : shown) {
                    if (&a != &b && !(isFresh(b) && &b < &a)) EXPECT_FALSE(Overlap(a.r, b.r)) << a.name << " over " << b.name;
                }
            }
            // The offer stays under the car (the lane ahead is above it on the screen), its button
            // above the bottom banner's strip (100 of the 720 units the HUD is scaled to).
            if (!heli && std::string(scene) == "Town_Highway") {
                auto offer = std::find_if(shown.begin(), shown.end(), [](const Shown& s) { return s.name == "LowEnergyOffer"; });
                ASSERT_NE(offer, shown.end());
                EXPECT_LT(offer->r.y + offer->r.height, 0.28f * size.h);
                const Rect button = Find("GameplayHUD/GameplayCanvas/LowEnergyOffer/WatchAdButton")
                                        ->GetComponent<RectTransform>()->screenRect();
                EXPECT_GE(button.y, 100.0f * size.h / 720.0f);
            }
        }
    }
    Screen::SetHeadlessSize(1280, 720);
}

}  // namespace
}  // namespace runtest
