// The front end as a player uses it, through the executable's own headless run: the game starts
// at the first scene, hands over to the main menu, and a scripted sequence of touches
// (tests/data/frontend/buy_first_car.json, at 1280 x 720) picks the highway by day, browses to
// the second car, buys it with saved coins and drives it, closing the interstitial that DRIVE
// brings up (the game waits behind it); the highway then spawns that car.

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

using namespace engine;

namespace frontendtest {
namespace {

TEST(FirstCarJourneyTest, ScriptedTouchesBuySelectAndDriveTheSecondCar) {
    const std::string dataDir =
        (std::filesystem::path(testing::TempDir()) / ("overtake-journey-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dataDir);
    ASSERT_TRUE(SettingsStore::Main().Open(dataDir));
    SettingsStore::Main().SetInt("PlayerCoins", 2000);  // a good highway run's worth
    SettingsStore::Main().Close();

    AppOptions options;
    options.headless = true;
    options.seconds = 16.0f;
    options.dataDir = dataDir;
    // Online, so the first scene hands over to the menu after 3 s (offline it waits on the
    // no-internet panel); the ad networks are simulated, so nothing leaves the machine.
    Platform::SetOfflineOverride(false);
    options.inputScript = std::string(OVERTAKE_TEST_DATA_DIR) + "/frontend/buy_first_car.json";
    testing::internal::CaptureStdout();
    ASSERT_EQ(Application::Run(options), 0);
    std::string summary = testing::internal::GetCapturedStdout();
    Platform::SetOfflineOverride(std::nullopt);

    std::map<std::string, std::string> lines(Application::ReportLines().begin(), Application::ReportLines().end());
    EXPECT_EQ(lines["coins when the menu opened"], "2000");
    EXPECT_EQ(lines["owned cars"], "0, 1") << summary;
    EXPECT_EQ(lines["coins"], "500");
    EXPECT_EQ(lines["chosen car"], "1");
    EXPECT_EQ(lines["chosen scene"], "Town_Highway");
    EXPECT_EQ(lines["vehicle"], "Car2") << "the chosen car spawned on the highway";
    EXPECT_NE(summary.find("scene: Town_Highway"), std::string::npos) << summary;

    ASSERT_TRUE(SettingsStore::Main().Open(dataDir));
    EXPECT_TRUE(SettingsStore::Main().HasKey("OwnedCarIndex1"));
    EXPECT_EQ(SettingsStore::Main().GetInt("TotalHighwayPlays"), 1);
    SettingsStore::Main().Close();
    std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace frontendtest
