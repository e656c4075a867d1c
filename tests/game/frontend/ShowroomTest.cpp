// The showroom of the main menu: browsing, purchases, cars forbidden in a game type, and the
// option buttons and mode unlocks beside it.

#include "engine/render/Camera.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"
#include "game/frontend/LevelHandler.h"
#include "game/frontend/MenuHandlerMainMenu.h"
#include "game/frontend/Showroom.h"
#include "game/frontend/ShowroomHandler.h"
#include "game/setup/VehicleController.h"
#include "tests/game/frontend/FrontEndFixture.h"

using namespace engine;

namespace frontendtest {
namespace {

// Lets the tests name objects below the canvas: Ui("Coins/CoinsLabel") gives "Menu
// Canvas/Coins/CoinsLabel".
std::string Ui(const std::string& path) { return "Menu Canvas/" + path; }

// Tests call OpenMenu first, because Show reads the pointers it fills in. A test that calls
// NewWorld has to call OpenMenu again, so that the pointers refer to the showroom of the new
// world.
class ShowroomTest : public FrontEndTest {
protected:
    // Returns void because gtest's ASSERT macros need that. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void OpenMenu() {
        LoadScene("MainMenu");
        Seconds(0.6f);  // past the showroom's first cool-down
        room = Showroom::Instance();
        handler = ShowroomHandler::Instance();
        ASSERT_NE(room, nullptr);
        ASSERT_NE(handler, nullptr);
    }
    /// Puts a car on show the way the arrows do (after the cool-down).
    void Show(int carIndex) {
        // Writing the index directly reaches a car such as 8 without stepping through the ones
        // before it.
        room->carIndex = carIndex;
        // Counts the cool-down as finished, so the spawn does not depend on how long ago the last
        // car was put on show.
        room->coolDownTime = Showroom::CoolDown;
        room->SpawnCar();
        // The select and buy buttons follow the car on show from the next frame, so callers can
        // check them at once.
        Frames(1);
    }
    /// The one car on show (tagged "Player").
    SceneObject* CarOnShow() {
        // EXPECT instead of ASSERT, since a function that returns a value cannot use a fatal
        // assertion. With two cars the test fails but still gets the first one; with none it gets
        // null.
        std::vector<SceneObject*> cars = world().FindAllWithTag("Player");
        EXPECT_EQ(cars.size(), 1u);
        return cars.empty() ? nullptr : cars.front();
    }
    bool SelectShown() { return Shown(Ui("ShowroomControls/SelectButton")); }
    bool BuyShown() { return Shown(Ui("ShowroomControls/BuyButton")); }

    // Not owned: both belong to the scene that OpenMenu loaded last.
    Showroom* room = nullptr;
    ShowroomHandler* handler = nullptr;
};

// Car names count from 1 and indices from 0, so index 1 is "Car2" and the last index, 9, is
// "Car10".
TEST_F(ShowroomTest, BrowsingWrapsAroundAndPressesWithinHalfASecondMoveOneStep) {
    OpenMenu();
    MenuHandlerMainMenu::Instance()->ShowroomMenu();
    Frames(1);
    ASSERT_TRUE(Shown(Ui("ShowroomControls")));
    EXPECT_EQ(CarOnShow()->name(), "Car1");

    Tap(Ui("ShowroomControls/NextCar"));
    // Has to stay below the half-second cool-down, otherwise the second press would count and the
    // index would be 2 instead of 1.
    Seconds(0.3f);
    Tap(Ui("ShowroomControls/NextCar"));  // 0.3 s later: ignored
    Frames(1);
    EXPECT_EQ(room->carIndex, 1);
    SceneObject* shown = CarOnShow();
    EXPECT_EQ(shown->name(), "Car2");
    EXPECT_FALSE(shown->GetComponent<VehicleController>()->canControl) << "the car on show does not drive";
    EXPECT_FALSE(SelectShown());
    EXPECT_TRUE(BuyShown());
    // Compared with the handler's own price, so a new price in the scene does not break the test.
    EXPECT_EQ(TextAt(Ui("ShowroomControls/BuyButton/PriceLabel")), std::to_string(handler->vehiclePrices[1]));

    // Each wait lets the cool-down run out, so both presses count: from 1 to 0, then from 0 round
    // to 9.
    Seconds(0.5f);
    Tap(Ui("ShowroomControls/PreviousCar"));
    Seconds(0.5f);
    Tap(Ui("ShowroomControls/PreviousCar"));  // back from 0 to the last car
    Frames(1);
    EXPECT_EQ(room->carIndex, 9);
    EXPECT_EQ(CarOnShow()->name(), "Car10");
    Seconds(0.5f);
    Tap(Ui("ShowroomControls/NextCar"));  // forward from the last car to 0
    Frames(1);
    EXPECT_EQ(room->carIndex, 0);
    EXPECT_EQ(CarOnShow()->name(), "Car1");
    EXPECT_TRUE(SelectShown()) << "car 0 is owned from the first start";
}

// The cases cover a price above, equal to and below the coins: 1500 - 900 leaves 600 to earn, 1500
// - 1500 leaves 0, and 5000 - 1500 leaves 3500.
TEST_F(ShowroomTest, BuyingTakesThePriceOrSaysWhatIsMissing) {
    struct Case {
        const char* name;
        int coins, price;
        bool bought;
        int coinsAfter;
        const char* notice;  // nullptr: hidden
    } cases[] = {
        {"900 of 1500: the notice says what is missing", 900, 1500, false, 900, "You have to earn 600 Coins!"},
        {"1500 of 1500: bought, nothing left", 1500, 1500, true, 0, nullptr},
        {"more than enough", 5000, 1500, true, 3500, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third case expects car 1 to be unowned although the second bought it, so each case
        // relies on a world and store without the earlier purchase.
        NewWorld();
        store().SetInt("PlayerCoins", c.coins);
        OpenMenu();
        MenuHandlerMainMenu::Instance()->ShowroomMenu();
        // Overrides the scene's price before the car is shown, so the amounts in the table hold
        // whatever the scene contains.
        handler->vehiclePrices[1] = c.price;
        Show(1);
        ASSERT_TRUE(BuyShown());

        Tap(Ui("ShowroomControls/BuyButton"));
        EXPECT_FALSE(ShowroomHandler::IsOwned(1)) << "BUY only asks";
        EXPECT_EQ(TextAt(Ui("ShowroomControls/ConfirmBuy/Panel/Question")), "BUY THE SEDAN FOR " + std::to_string(c.price) + " COINS?");
        Tap(Ui("ShowroomControls/ConfirmBuy/Panel/YesButton"));
        // The question closes on YES whether or not the coins were enough; only the notice tells
        // the two outcomes apart.
        EXPECT_FALSE(Shown(Ui("ShowroomControls/ConfirmBuy")));
        // Ownership, coins and the notice change within the tap itself, so they are checked before
        // another frame runs.
        EXPECT_EQ(ShowroomHandler::IsOwned(1), c.bought);
        EXPECT_EQ(store().GetInt("PlayerCoins"), c.coinsAfter);
        EXPECT_EQ(Shown(Ui("ShowroomControls/NotEnoughCoins")), c.notice != nullptr);
        if (c.notice) {
            EXPECT_EQ(TextAt(Ui("ShowroomControls/NotEnoughCoins")), c.notice);
        }
        Frames(1);
        EXPECT_EQ(SelectShown(), c.bought) << "the select button from the next frame on";
        EXPECT_EQ(BuyShown(), !c.bought);
        EXPECT_EQ(TextAt(Ui("Coins/CoinsLabel")), std::to_string(c.coinsAfter));
    }
}

TEST_F(ShowroomTest, AForbiddenCarIsShownButCannotBeSelectedInThatGameType) {
    OpenMenu();
    MenuHandlerMainMenu::Instance()->ShowroomMenu();
    store().SetInt("OwnedCarIndex8", 0);  // the key's presence owns it, whatever its value
    // Car 8 is only in the highway list. A check that used the wrong list would therefore fail in
    // the "Arena" case.
    handler->highwayForbiddenCarIDs = {2, 8};
    handler->arenaForbiddenCarIDs = {3};
    struct Case {
        const char* scene;
        bool forbidden;
    } cases[] = {
        {"Town_Highway_Night", true},  // night counts as highway
        {"Town_Highway", true},
        {"Arena", false},  // the highway list is ignored
        {"Town_FreeRoam", false},
    };
    // The car is put on show once. The loop changes only the stored scene name, which shows that
    // the handler judges the same car anew within a frame.
    Show(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        store().SetString("SceneIndex", c.scene);
        Frames(1);
        EXPECT_EQ(handler->forbidden, c.forbidden);
        EXPECT_EQ(Shown(Ui("ShowroomControls/CantSelectNotice")), c.forbidden);
        EXPECT_EQ(SelectShown(), !c.forbidden);
        // The car is owned, so BUY stays hidden even where it is forbidden and the notice stands
        // in for SELECT.
        EXPECT_FALSE(BuyShown());
    }
}

TEST_F(ShowroomTest, QualityAndLensFlareButtonsMirrorTheStoredOptions) {
    OpenMenu();
    // A button counts as lit when its image carries exactly this sprite, so renaming the sprite
    // breaks these checks.
    auto lit = [&](const char* button) {
        Image* image = At(Ui(std::string("GraphicsMenu/Panel/") + button))->GetComponent<Image>();
        return image->sprite->name() == "ui/round#2f9e52";
    };
    MenuHandlerMainMenu::Instance()->GraphicsMenu();
    struct Level {
        int level;
        // Only the exact levels 0, 3 and 5 light a button; level 2 lies between them and lights
        // none.
        bool low, medium, high;
    } levels[] = {{0, true, false, false}, {3, false, true, false}, {5, false, false, true}, {2, false, false, false}};
    for (const Level& l : levels) {
        SCOPED_TRACE(l.level);
        QualitySettings::SetQualityLevel(l.level);
        Frames(1);
        EXPECT_EQ(lit("LowButton"), l.low);
        EXPECT_EQ(lit("MediumButton"), l.medium);
        EXPECT_EQ(lit("HighButton"), l.high);
    }
    Tap(Ui("GraphicsMenu/Panel/HighButton"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    Tap(Ui("GraphicsMenu/Panel/LowButton"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // Replaces the level 0 that the last tap left in the static quality settings.
    QualitySettings::SetQualityLevel(3);

    // The lens-flare toggle: 1 becomes 0, anything else 1; lit only at 1.
    MenuHandlerMainMenu::Instance()->OptionsMenu();
    Image* flares = At(Ui("OptionsMenu/Panel/LensFlaresButton"))->GetComponent<Image>();
    struct Flare {
        // The stored 7 tells the rule apart from a plain 1 - x flip, which would give -6 instead
        // of 1.
        int stored, afterCheck;
    } flareCases[] = {{0, 1}, {1, 0}, {7, 1}};
    for (const Flare& f : flareCases) {
        SCOPED_TRACE(f.stored);
        store().SetInt("LensFlares", f.stored);
        Frames(1);
        // Read before the tap, so it judges the stored value and not the toggled one.
        EXPECT_EQ(flares->sprite->name() == "ui/round#2f9e52", f.stored == 1);
        Tap(Ui("OptionsMenu/Panel/LensFlaresButton"));
        EXPECT_EQ(store().GetInt("LensFlares"), f.afterCheck);
    }
}

TEST_F(ShowroomTest, TheShowroomCameraDrawsFlaresOnlyWhenTheOptionIsOn) {
    for (int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        NewWorld();
        // Stored before the menu opens: the test covers the state the camera starts with, not a
        // change while the menu is up.
        store().SetInt("LensFlares", stored);
        OpenMenu();
        EXPECT_EQ(handler->showroomCamera->GetComponent<FlareLayer>()->enabled(), stored != 0);
    }
}

TEST_F(ShowroomTest, ALockedModeOpensByPurchase) {
    OpenMenu();
    LevelHandler* levels = world().FindObjectOfType<LevelHandler>();
    const std::string arena = Ui("GameTypeMenu/ArenaMode");
    // activeSelf reads the label's own flag, so the check does not need the game type menu to be
    // open.
    EXPECT_TRUE(At(arena + "/Price Label")->activeSelf());
    EXPECT_FALSE(At(arena)->GetComponent<Button>()->interactable);

    // The unlock button pays for it: too few coins change nothing.
    store().SetInt("PlayerCoins", 500);
    MenuHandlerMainMenu::Instance()->EnableMenu(At(Ui("GameTypeMenu")));
    Seconds(0.3f);
    Tap(arena + "/Price Label/UnlockButton");
    EXPECT_TRUE(Shown(Ui("GameTypeMenu/ConfirmUnlock"))) << "UNLOCK asks first, with the price";
    Tap(Ui("GameTypeMenu/ConfirmUnlock/Panel/YesButton"));
    EXPECT_FALSE(store().HasKey("OwnedModeIndex2"));
    // 500 coins with 1500 still to earn means the mode costs 2000.
    EXPECT_EQ(TextAt(arena + "/Price Label/Notice"), "You have to earn 1500 Coins!");

    // Calls the unlock directly, past the question and the price check. The label and button
    // change within the call, with no frame in between.
    levels->Purchase(2);
    EXPECT_TRUE(store().HasKey("OwnedModeIndex2"));
    EXPECT_FALSE(At(arena + "/Price Label")->activeSelf());
    EXPECT_TRUE(At(arena)->GetComponent<Button>()->interactable);
    EXPECT_EQ(store().GetInt("PlayerCoins"), 500) << "Purchase itself checks and takes nothing";

    // Owned modes stay owned in the next menu.
    NewWorld();
    // The key is written by hand before the menu opens, so the unlocked state can only come from
    // the store and not from a purchase in this world.
    store().SetInt("OwnedModeIndex2", 1);
    OpenMenu();
    EXPECT_FALSE(At(arena + "/Price Label")->activeSelf());
}

}  // namespace
}  // namespace frontendtest
