// Distance driven, the HUD's speed / distance / best texts and the results' best distance.

#include "game/run/DistanceTravel.h"
#include "tests/game/run/RunFixture.h"

using namespace engine;

namespace runtest {
namespace {

class DistanceTest : public RunTest {};

TEST(DistanceFormat, ShownUnitIsMetresOverAHundredRoundedToTwoDecimals) {
    struct Case {
        float metres;
        const char* shown;
    } cases[] = {
        {234.5f, "2.35"},  // 2.345f is a little above the half: up
        {500.0f, "5"},     // no trailing decimals
        {0.0f, "0"},
        {1.0f, "0.01"},
        {100000.0f, "1000"},
        {123456.0f, "1234.56"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DistanceTravel::DecimalText(DistanceTravel::RoundedDistance(c.metres)), c.shown) << c.metres;
    EXPECT_EQ(DistanceTravel::SpeedText(50.2f), "51 Km/h");
    EXPECT_EQ(DistanceTravel::SpeedText(50.0f), "50 Km/h");
    EXPECT_EQ(DistanceTravel::SpeedText(0.0f), "0 Km/h");
}

TEST_F(DistanceTest, TheHudShowsSpeedDistanceAndBestAndAJumpCountsItsLength) {
    StartRun();
    store().SetFloat("BestDistance", 1.5f);
    Frame();
    EXPECT_EQ(TextOf("Best"), "1.5 KM");
    controller->speed = 50.2f;
    Vector3 p = car->transform().position();
    car->transform().SetPosition(p + Vector3{0.0f, 0.0f, 234.5f});  // a jump (like a reset) counts its length
    Frame();
    auto* travel = car->GetComponent<DistanceTravel>();
    EXPECT_NEAR(travel->distanceTravelled, 234.5f, 1e-3f);
    EXPECT_EQ(TextOf("Distance"), "2.35 KM");
    EXPECT_EQ(TextOf("SpeedObj"), "51 Km/h");

    // The texts follow every change of the shown figures, and only those.
    struct Step {
        float speed, metresOn;
        const char* speedShown;
        const char* distanceShown;
    } steps[] = {
        {50.9f, 0.4f, "51 Km/h", "2.35 KM"},   // the same figures shown
        {51.1f, 1.0f, "52 Km/h", "2.36 KM"},   // both change
        {51.1f, 764.1f, "52 Km/h", "10 KM"},   // fewer decimals
    };
    for (const Step& step : steps) {
        controller->speed = step.speed;
        car->transform().SetPosition(car->transform().position() + Vector3{0.0f, 0.0f, step.metresOn});
        Frame();
        EXPECT_EQ(TextOf("SpeedObj"), step.speedShown) << step.speed;
        EXPECT_EQ(TextOf("Distance"), step.distanceShown) << step.metresOn;
    }
}

TEST_F(DistanceTest, ResultsShowTheRunAndRecordOnlyABetterBest) {
    struct Case {
        float metres;
        float storedBest;  // -1: none stored
        const char* shown;
        bool badge;
        float bestAfter;
        const char* bestShown;
    } cases[] = {
        {0.0f, -1.0f, "0 KM", false, 0.0f, "0 KM"},         // nothing driven, nothing stored
        {234.5f, 2.35f, "2.35 KM", false, 2.35f, "2.35 KM"}, // equal to the best: no badge
        {234.5f, 1.0f, "2.35 KM", true, 2.35f, "2.35 KM"},   // better
        {50.0f, 2.35f, "0.5 KM", false, 2.35f, "2.35 KM"},   // worse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.metres << " m against " << c.storedBest);
        StartRun();
        if (c.storedBest >= 0.0f) store().SetFloat("BestDistance", c.storedBest);
        Frame();
        car->GetComponent<DistanceTravel>()->distanceTravelled = c.metres;
        hud->gameoverCanvas->SetActive(true);  // the end sequence opens the results like this
        EXPECT_EQ(HudPart("GameoverCanvas/Panel/RunDistance")->GetComponent<Text>()->text, c.shown);
        EXPECT_EQ(HudPart("GameoverCanvas/Panel/bestText")->activeSelf(), c.badge);
        EXPECT_FLOAT_EQ(store().GetFloat("BestDistance"), c.bestAfter);
        EXPECT_EQ(TextOf("BestDis"), c.bestShown);
    }
}

}  // namespace
}  // namespace runtest
