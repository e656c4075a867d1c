// Every purchase, unlock and reward is one commit: whichever disk write of it the game dies
// before (a kill) or fails at (a full disk), the save read back afterwards holds the whole of
// it or none of it, and a failed commit leaves what the game shows as it was.
//
// Each flow runs once to count its write points, then once per write point and fault. The
// reliability step of CI runs this suite too (scripts/reliability-ci.sh), which prints the
// counts ("write points: ...").

#include "game/ads/RewardedAddsSettings.h"
#include "game/frontend/ModeUnlock.h"
#include "game/frontend/Showroom.h"
#include "game/frontend/ShowroomHandler.h"
#include "tests/game/frontend/FrontEndFixture.h"

#include <functional>
#include <iostream>

using namespace engine;
using Fault = SettingsStore::Fault;

namespace frontendtest {
namespace {

constexpr int kCoins = 5000;

/// One flow: the scene it needs, what it does, and the two states a save may be in after it.
struct Flow {
    const char* name;
    std::function<void(FrontEndTest&)> prepare;  ///< scene and objects, before the fault is armed
    std::function<void(FrontEndTest&)> run;
    /// "none", "all", or what else the store holds.
    std::function<std::string(const SettingsStore&)> state;
};

std::string CarState(const SettingsStore& s) {
    const bool owned = s.HasKey("OwnedCarIndex1");
    const int coins = s.GetInt("PlayerCoins", -1);
    if (!owned && coins == kCoins) return "none";
    if (owned && coins == kCoins - ShowroomHandler::Instance()->vehiclePrices[1]) return "all";
    return "car owned " + std::to_string(owned) + ", coins " + std::to_string(coins);
}

ModeUnlock* Unlocker(World& world) { return world.FindObjectOfType<ModeUnlock>(true); }

std::string ModeState(const SettingsStore& s, int price) {
    const bool open = s.HasKey("OwnedModeIndex2");
    const int coins = s.GetInt("PlayerCoins", -1);
    if (!open && coins == kCoins) return "none";
    if (open && coins == kCoins - price) return "all";
    return "mode open " + std::to_string(open) + ", coins " + std::to_string(coins);
}

RewardedAddsSettings* AddRewards(World& world, bool intMode) {
    RewardedAddsSettings* r = world.CreateObject("Rewards")->AddComponent<RewardedAddsSettings>();
    r->DB_Key = "RewardCoins";
    r->IsRewardedValueInt = intMode;
    r->RewardedValueInt = 25;
    r->RewardedValueFloat = 2.5f;
    return r;
}

std::string RewardState(const SettingsStore& s, float grant) {
    const float value = s.GetFloat("RewardCoins", -1.0f);
    if (value == RewardedAddsSettings::StartingValue) return "none";
    if (value == RewardedAddsSettings::StartingValue + grant) return "all";
    return "reward key " + std::to_string(value);
}

int g_price = 0;  // the arena's unlock price, read from the scene

void OpenMenuWithCoins(test::GameWorld& game) {
    ASSERT_TRUE(game.LoadScene("MainMenu"));
    game.Frames(30);  // past the showroom's cool-down
    game.store().SetInt("PlayerCoins", kCoins);
}

class PurchaseFaults : public FrontEndTest {
public:
    const std::vector<Flow>& Flows() {
        static const std::vector<Flow> flows = {
            {"showroom purchase",
             [](FrontEndTest& t) {
                 auto& self = static_cast<PurchaseFaults&>(t);
                 OpenMenuWithCoins(*self.game);
                 Showroom* room = Showroom::Instance();
                 room->carIndex = 1;
                 room->coolDownTime = Showroom::CoolDown;
                 room->SpawnCar();
                 self.game->Frames(1);  // the handler takes the car and the balance
             },
             [](FrontEndTest&) { ShowroomHandler::Instance()->BuyVehicle(); }, CarState},
            {"mode unlock",
             [](FrontEndTest& t) {
                 auto& self = static_cast<PurchaseFaults&>(t);
                 OpenMenuWithCoins(*self.game);
                 g_price = Unlocker(self.game->world())->price;
             },
             [](FrontEndTest& t) { Unlocker(static_cast<PurchaseFaults&>(t).game->world())->Unlock(); },
             [](const SettingsStore& s) { return ModeState(s, g_price); }},
            {"reward (integer)",
             [](FrontEndTest& t) {
                 auto& self = static_cast<PurchaseFaults&>(t);
                 self.rewards = AddRewards(self.game->world(), true);
                 self.game->Frames(2);  // Start creates the key with its starting value
             },
             [](FrontEndTest& t) { static_cast<PurchaseFaults&>(t).rewards->Credit(); },
             [](const SettingsStore& s) { return RewardState(s, 25.0f); }},
            {"reward (float)",
             [](FrontEndTest& t) {
                 auto& self = static_cast<PurchaseFaults&>(t);
                 self.rewards = AddRewards(self.game->world(), false);
                 self.game->Frames(2);
             },
             [](FrontEndTest& t) { static_cast<PurchaseFaults&>(t).rewards->Credit(); },
             [](const SettingsStore& s) { return RewardState(s, 2.5f); }},
        };
        return flows;
    }

    /// What the save folder holds, read by a fresh store (as the next start would).
    std::string OnDisk(const Flow& flow) {
        SettingsStore disk;
        disk.Open(game->dataDir());
        std::string state = flow.state(disk);
        disk.Close();
        return state;
    }

    RewardedAddsSettings* rewards = nullptr;
};

TEST_F(PurchaseFaults, EveryWritePointLeavesTheWholePurchaseOrNone) {
    for (const Flow& flow : Flows()) {
        SCOPED_TRACE(flow.name);
        NewWorld();
        flow.prepare(*this);
        store().SetFaultPoint(0, Fault::DiskFull);  // only counts
        flow.run(*this);
        const int points = store().WritePoints();
        ASSERT_EQ(flow.state(store()), "all");
        ASSERT_EQ(OnDisk(flow), "all");
        ASSERT_GT(points, 0);
        std::cout << "write points: " << flow.name << ": " << points << std::endl;

        for (Fault fault : {Fault::Kill, Fault::DiskFull})
            for (int point = 1; point <= points; ++point) {
                SCOPED_TRACE(std::string(fault == Fault::Kill ? "killed" : "disk full") + " before write point " +
                             std::to_string(point));
                NewWorld();
                flow.prepare(*this);
                store().SetFaultPoint(point, fault);
                flow.run(*this);
                const std::string disk = OnDisk(flow);
                EXPECT_TRUE(disk == "none" || disk == "all") << disk;
                if (fault == Fault::DiskFull) {
                    // The game goes on with what it shows matching one of the two, never half.
                    const std::string shown = flow.state(store());
                    EXPECT_TRUE(shown == "none" || shown == "all") << shown;
                }
            }
    }
}

// A full disk at the purchase's commit: nothing is bought, the balance on screen stays, and the
// not-saving notice has its reason.
TEST_F(PurchaseFaults, AFullDiskAtTheCommitChangesNeitherTheSaveNorTheScreen) {
    const Flow& purchase = Flows().front();
    purchase.prepare(*this);
    store().SetFaultPoint(4, Fault::DiskFull);  // BEGIN, the car, the coins, COMMIT
    purchase.run(*this);
    EXPECT_EQ(purchase.state(store()), "none");
    EXPECT_EQ(OnDisk(purchase), "none");
    EXPECT_NE(store().Problem().find("disk is full"), std::string::npos) << store().Problem();
    Frames(1);
    EXPECT_EQ(ShowroomHandler::Instance()->playerCoins, kCoins);
    EXPECT_FALSE(ShowroomHandler::IsOwned(1));
}

}  // namespace
}  // namespace frontendtest
