// The highway's summary lines are written from what the run and the highway tell the reporter:
// the traffic car that was really hit, the pickups as they are collected, how the run ended.

#include "engine/app/Application.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "game/observer/HighwayRunReporter.h"
#include "game/world/TrafficCarController.h"
#include "tests/game/run/RunFixture.h"

using namespace engine;

namespace runtest {
namespace {

class HighwayRunReporterTest : public RunTest {
protected:
    void StartReportedRun() {
        StartRun(GameType::highwayMode);
        t->world().CreateObject("Run Reporter")->AddComponent<HighwayRunReporter>();
        Frame();  // its Start writes the opening lines
    }
    static std::string Line(const std::string& key) {
        for (const auto& [k, v] : Application::ReportLines())
            if (k == key) return v;
        return "<none>";
    }
    void Collect(const std::string& templatePath) {
        TemplateRef original = Resources::Load(templatePath);
        ASSERT_TRUE(original) << templatePath;
        SceneObject* pickup = t->world().Instantiate(*original, {0.0f, 0.6f, 50.0f}, Quaternion::Identity());
        run->OnTriggerEnter(*pickup->GetComponent<Collider>());
    }
};

TEST_F(HighwayRunReporterTest, NamesTheTrafficCarThatWasHitNotTheNearestCrashedOne) {
    StartReportedRun();
    EXPECT_EQ(Line("highway end"), "running");
    // A crashed car stands beside the player, nearer than the one it is about to hit.
    SceneObject* decoy = t->world().CreateObject("Sedan");
    decoy->transform().SetPosition({3.0f, 0.6f, 0.0f});
    decoy->AddComponent<TrafficCarController>()->crashed = true;
    AddBox("Van", {0.0f, 0.6f, 5.0f});
    body->SetVelocity({0.0f, 0.0f, 8.0f});
    RunGameSeconds(1.0f);
    ASSERT_TRUE(run->gameover);
    EXPECT_EQ(Line("highway end").rfind("crashed into traffic car \"Van\" at ", 0), 0u) << Line("highway end");
}

TEST_F(HighwayRunReporterTest, CountsPickupsAsTheyAreCollectedAndTellsAnEmptyBattery) {
    StartReportedRun();
    EXPECT_EQ(Line("highway pickups"), "0 (batteries 0, 25 0, 50 0, 100 0, 500 0)");
    Collect("Pickups/Battery");
    Collect("Pickups/HundredCoins");
    Collect("Pickups/HundredCoins");
    EXPECT_EQ(Line("highway pickups"), "3 (batteries 1, 25 0, 50 0, 100 2, 500 0)");

    run->totalEnergy = 0.0f;
    Frame();
    EXPECT_EQ(Line("highway end").rfind("energy empty at ", 0), 0u) << Line("highway end");
    RunGameSeconds(4.0f);
    EXPECT_EQ(Line("highway results").rfind("shown at ", 0), 0u) << Line("highway results");
}

}  // namespace
}  // namespace runtest
