// Racing the ghost of the best run: a highway run is recorded and kept as the scene's best; it
// replays exactly from its log (also when recorded on the windowed loop's uneven frame times);
// the ghost re-simulated beside the player changes nothing of the player's run; the HUD's
// delta is the two runs' distance apart at the same frame; a ghost of other content, a damaged
// one or one that does not reach the distance it claims is refused; run codes round-trip and
// hostile ones are refused.

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/SceneDump.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/GuiPass.h"
#include "game/ghost/GhostRace.h"
#include "game/ghost/RunCode.h"
#include "game/run/DistanceTravel.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/setup/Tags.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

using namespace engine;

namespace {

const std::string kScene = "Town_Highway";
const std::string kBestKey = GhostRace::BestKey(kScene);

/// What one headless run of the highway leaves: its summary lines, counts, the car, the
/// stored best and the distance after every frame.
struct DriveResult {
    std::map<std::string, std::string> report;
    long long frames = 0, physicsSteps = 0;
    std::string carDump;
    std::string best;             ///< the scene's stored best run after the run
    std::vector<float> distance;  ///< the player's, after each frame
    std::string runCode;          ///< the finished run's code
};

SceneObject* PlayerCar() { return World::Current() ? World::Current()->FindWithTag(Tag::Player) : nullptr; }
float PlayerDistance() {
    SceneObject* car = PlayerCar();
    DistanceTravel* d = car ? car->GetComponent<DistanceTravel>() : nullptr;
    return d ? d->distanceTravelled : 0.0f;
}

class GhostRaceTest : public ::testing::Test {
protected:
    std::string FreshDir(const std::string& name) {
        auto dir = std::filesystem::temp_directory_path() / ("overtake-ghost-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        dirs_.push_back(dir);
        return dir.string();
    }
    void TearDown() override {
        for (const auto& d : dirs_) std::filesystem::remove_all(d);
    }
    static AppOptions Options(const std::string& dir, bool weave = true) {
        AppOptions o;
        o.headless = true;
        o.scene = kScene;
        o.seconds = 120.0f;
        o.dataDir = dir;
        if (weave) o.inputScript = std::string(OVERTAKE_TEST_DATA_DIR) + "/world/weave.json";
        return o;
    }
    /// Runs to the end; `perFrame` after each frame.
    static DriveResult Drive(AppOptions o, const std::function<void()>& perFrame = {}) {
        DriveResult run;
        EXPECT_EQ(Application::Start(o), 0);
        while (Application::Frame(0.0f)) {
            run.distance.push_back(PlayerDistance());
            if (perFrame) perFrame();
        }
        World& world = *Application::CurrentWorld();
        run.frames = world.time().frameCount;
        run.physicsSteps = world.physicsStepCount();
        if (SceneObject* car = PlayerCar()) run.carDump = SceneDump::Object(*car);
        run.best = SettingsStore::Main().GetString(kBestKey);
        if (GhostRace* race = GhostRace::Current()) run.runCode = race->runCode();
        Application::Finish();
        for (const auto& [key, value] : Application::ReportLines()) run.report[key] = value;
        return run;
    }
    /// The weaving run of a fresh save: the best it stores is the ghost of the other tests.
    const DriveResult& FirstRun() {
        static const DriveResult first = Drive(Options(FreshDir("first")));
        return first;
    }

    std::vector<std::filesystem::path> dirs_;
};

TEST_F(GhostRaceTest, AWindowedStyleRunWithTouchesReplaysExactlyFromItsLog) {
    // The windowed loop: uneven real frame times (0 to 3 game frames a display) and fingers
    // that come and go between displays.
    AppOptions o = Options(FreshDir("windowed"));
    o.realTimeLoop = true;
    ASSERT_EQ(Application::Start(o), 0);
    RandomStream jitter(7);
    const float frame = Application::CurrentWorld()->FixedFrameTime();
    int display = 0;
    while (Application::Frame(frame * jitter.Range(0.0f, 3.2f))) {
        InputSystem* input = InputSystem::Current();
        const Vector2 at{jitter.Range(0.0f, 1280.0f), jitter.Range(0.0f, 720.0f)};
        if (display % 23 == 5) input->InjectTouch(1, TouchPhase::Began, at);
        if (display % 23 == 9) input->InjectTouch(1, TouchPhase::Moved, at);
        if (display % 23 == 14) input->InjectTouch(1, TouchPhase::Ended, at);
        ++display;
    }
    GhostRace* race = GhostRace::Current();
    ASSERT_TRUE(race && race->resultsShown());
    const Transform& car = PlayerCar()->transform();
    const Vector3 endPosition = car.position();
    const float distance = PlayerDistance();
    const std::string code = race->runCode();
    Application::Finish();

    GhostRecord record;
    std::string error;
    ASSERT_TRUE(RunCode::Read(code, record, error)) << error;
    GhostRunner::Track track;
    ASSERT_TRUE(GhostRunner::Run(record, std::string(OVERTAKE_ASSETS_DIR) + "/scenes", track, error)) << error;
    EXPECT_EQ(track.poses.size(), record.frames);
    EXPECT_EQ(track.finalDistance, distance);  // bit for bit
    EXPECT_EQ(track.poses.back().position, endPosition);
    EXPECT_GT(distance, 100.0f);  // a real drive (the fingers may well end it early)
}

TEST_F(GhostRaceTest, TheGhostChangesNothingInThePlayersRun) {
    const DriveResult& first = FirstRun();
    ASSERT_FALSE(first.best.empty());
    EXPECT_EQ(first.best, first.runCode);
    EXPECT_LT(first.best.size(), 4096u) << "a stored run is a few KB";

    AppOptions o = Options(FreshDir("with-ghost"));
    o.settings.emplace_back(kBestKey, first.best);
    size_t sameSpot = 0, frames = 0;
    const DriveResult second = Drive(o, [&] {
        SceneObject* ghost = World::Current()->Find("Ghost");
        ASSERT_NE(ghost, nullptr);
        sameSpot += ghost->transform().position() == PlayerCar()->transform().position() ? 1 : 0;
        ++frames;
    });

    EXPECT_NE(second.report.at("ghost").find("verified"), std::string::npos) << second.report.at("ghost");
    std::map<std::string, std::string> without = second.report, before = first.report;
    without.erase("ghost");
    before.erase("ghost");
    EXPECT_EQ(without, before);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.physicsSteps, first.physicsSteps);
    EXPECT_EQ(second.carDump, first.carDump);
    EXPECT_EQ(second.distance, first.distance);
    // The ghost drove the very same line: it sits where the player's car is, frame by frame.
    EXPECT_EQ(sameSpot, frames);
}

TEST_F(GhostRaceTest, TheHudShowsTheDistanceToTheGhostAtTheSameFrame) {
    const DriveResult& first = FirstRun();
    AppOptions o = Options(FreshDir("other-drive"), /*weave=*/false);  // the car drives itself
    o.settings.emplace_back(kBestKey, first.best);
    size_t frame = 0, checked = 0;
    Drive(o, [&] {
        GhostRace* race = GhostRace::Current();
        ASSERT_TRUE(race->racing() || race->resultsShown());
        if (!race->resultsShown() && frame < first.distance.size()) {
            const float expected = PlayerDistance() - first.distance[frame];
            EXPECT_NEAR(race->DeltaMetres(), expected, 1e-3f) << "frame " << frame;
            ++checked;
        }
        ++frame;
    });
    EXPECT_GT(checked, 1000u);
    EXPECT_EQ(GhostRace::DeltaText(34.4f), "+34 m vs best");
    EXPECT_EQ(GhostRace::DeltaText(-12.0f), "-12 m vs best");
    EXPECT_EQ(GhostRace::DeltaText(-0.2f), "+0 m vs best");
}

TEST_F(GhostRaceTest, AGhostOfOtherContentADamagedOneOrAFalseClaimIsRefused) {
    GhostRecord good;
    std::string error;
    ASSERT_TRUE(RunCode::Read(FirstRun().best, good, error)) << error;
    auto with = [&](const std::function<void(GhostRecord&)>& change) {
        GhostRecord r = good;
        change(r);
        return RunCode::Write(r, true);
    };
    std::string damaged = FirstRun().best;
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    const struct {
        const char* what;
        std::string stored;
        const char* message;  ///< in the HUD's message and the log's warning
    } cases[] = {
        {"other content", with([](GhostRecord& r) { r.contentVersion ^= 1; }), "other content"},
        {"a claimed distance it never drove", with([](GhostRecord& r) { r.distance += 50.0f; }), "does not replay to the distance"},
        {"a log cut short", with([](GhostRecord& r) { r.log.entries.resize(r.log.entries.size() / 2); }), "does not replay"},
        {"a damaged record", damaged, "cannot be read"},
        {"not a record at all", "hello", "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppOptions o = Options(FreshDir("refused"));
        o.frames = 10;
        o.settings.emplace_back(kBestKey, c.stored);
        LogCapture log;
        ASSERT_EQ(Application::Start(o), 0);
        while (Application::Frame(0.0f)) {
        }
        GhostRace* race = GhostRace::Current();
        EXPECT_FALSE(race->racing());
        EXPECT_NE(race->message().find(c.message), std::string::npos) << race->message();
        EXPECT_EQ(log.Count(LogLevel::Warning, "Ghost refused"), 1);
        EXPECT_EQ(World::Current()->Find("Ghost"), nullptr);
        Application::Finish();
    }
}

TEST_F(GhostRaceTest, RunCodesRoundTripAndHostileOnesAreRefused) {
    GhostRecord record;
    std::string error;
    ASSERT_TRUE(RunCode::Read(FirstRun().best, record, error)) << error;
    EXPECT_EQ(RunCode::Write(record, true), FirstRun().best);

    GhostRecord road;
    const std::string roadCode = RunCode::Write(record, false);
    ASSERT_TRUE(RunCode::Read("  " + roadCode + "\n", road, error)) << error;
    EXPECT_FALSE(road.hasLog);
    EXPECT_LT(roadCode.size(), 120u);
    EXPECT_EQ(road.seed, record.seed);
    EXPECT_EQ(road.car, record.car);
    EXPECT_EQ(road.scene, record.scene);
    EXPECT_EQ(road.contentVersion, record.contentVersion);

    GhostRecord badCar = record;
    badCar.car = 12;  // no such car, though the record's check is right
    GhostRecord pathScene = record;
    pathScene.scene = "../../scenes/Town_Highway";  // a file outside the build list
    GhostRecord longRun = record;
    longRun.frames = longRun.log.frames = GhostRecord::kMaxFrames + 1;
    for (const std::string& hostile :
         {std::string(), std::string("%%%%"), std::string(RunCode::kMaxLength + 1, 'A'), std::string("T1RHUgE") + std::string(50, 'x'),
          RunCode::Write(badCar, true), RunCode::Write(pathScene, true), RunCode::Write(longRun, true), roadCode.substr(0, roadCode.size() - 3)}) {
        GhostRecord out;
        std::string why;
        EXPECT_FALSE(RunCode::Read(hostile, out, why)) << hostile.substr(0, 40);
        EXPECT_FALSE(why.empty());
    }

    // From the command line: a hostile code stops the launch; a good one drives its road.
    AppOptions bad = Options(FreshDir("bad-code"));
    bad.runCode = "not-a-code";
    EXPECT_EQ(Application::Start(bad), 2);
    Application::Finish();
    record.seed = 12345;
    record.car = 2;
    AppOptions good = Options(FreshDir("good-code"));
    good.scene.clear();  // the code names it
    good.frames = 5;
    good.runCode = RunCode::Write(record, false);
    ASSERT_EQ(Application::Start(good), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, kScene);
    EXPECT_EQ(Random::RunSeed(), 12345u);
    ASSERT_NE(PlayerCar(), nullptr);
    EXPECT_EQ(PlayerCar()->name(), "Car3");
    Application::Finish();
}

}  // namespace

namespace {

TEST_F(GhostRaceTest, ARunStartedMidWorldReplaysExactly) {
    // RESTART from the results: the second run's scene becomes active with the world's clock,
    // physics remainder and kept objects where the first run left them.
    AppOptions o = Options(FreshDir("restart"));
    o.seconds = 400.0f;
    ASSERT_EQ(Application::Start(o), 0);
    int runs = 0;
    std::string code;
    float distance = 0.0f;
    while (Application::Frame(0.0f)) {
        GhostRace* race = GhostRace::Current();
        if (!race->resultsShown()) continue;
        if (++runs == 2) {
            code = race->runCode();
            distance = PlayerDistance();
            break;
        }
        MenuHandlerGameplay::Instance()->RestartScene();
        while (GhostRace::Current()->resultsShown() && Application::Frame(0.0f)) {
        }
    }
    Application::Finish();
    ASSERT_EQ(runs, 2);
    GhostRecord record;
    std::string error;
    ASSERT_TRUE(RunCode::Read(code, record, error)) << error;
    EXPECT_GT(record.clock.unscaledTime, 90.0);
    GhostRunner::Track track;
    ASSERT_TRUE(GhostRunner::Run(record, std::string(OVERTAKE_ASSETS_DIR) + "/scenes", track, error)) << error;
    EXPECT_EQ(track.finalDistance, distance);
}

}  // namespace

namespace {

TEST_F(GhostRaceTest, TheMainMenuTakesAPastedRunCode) {
    GhostRecord record;
    std::string error;
    ASSERT_TRUE(RunCode::Read(FirstRun().best, record, error)) << error;
    record.seed = 777;
    AppOptions o = Options(FreshDir("menu-paste"), /*weave=*/false);
    o.scene = "MainMenu";
    o.frames = 40;
    ASSERT_EQ(Application::Start(o), 0);
    for (int i = 0; i < 10; ++i) Application::Frame(0.0f);
    auto tap = [] {  // the button's centre at 1280 x 720 (screen pixels from the bottom left)
        InputSystem::Current()->InjectTouch(0, TouchPhase::Began, {1080, 466});
        Application::Frame(0.0f);
        InputSystem::Current()->InjectTouch(0, TouchPhase::Ended, {1080, 466});
        for (int i = 0; i < 3; ++i) Application::Frame(0.0f);
    };
    Platform::SetClipboardText("a hostile %% code");
    tap();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_NE(GhostRace::Current()->message().find("Run code refused"), std::string::npos);
    Platform::SetClipboardText(RunCode::Write(record, false));
    tap();
    EXPECT_EQ(SceneManager::GetActiveScene().name, kScene);
    EXPECT_EQ(Random::RunSeed(), 777u);
    Application::Finish();
}

TEST_F(GhostRaceTest, TheMainMenuOffersThePasteAgainAfterAnotherScene) {
    // Scenes without the menu between those with it: each scene's own handler (or none)
    // decides whether the main menu's paste button is drawn.
    AppOptions o = Options(FreshDir("menu-again"), /*weave=*/false);
    o.scene = "Arena";
    o.frames = 200;
    ASSERT_EQ(Application::Start(o), 0);
    auto pasteShown = [](const std::string& scene) {
        if (SceneManager::GetActiveScene().name != scene) SceneManager::LoadScene(scene);
        for (int i = 0; i < 10; ++i) Application::Frame(0.0f);
        EXPECT_EQ(SceneManager::GetActiveScene().name, scene);
        const ui_detail::GuiPass* pass = World::Require().GetSystem<UiSystem>()->guiPass();
        if (pass)
            for (const auto& c : pass->lastCommands())
                if (c.kind == ui_detail::GuiCommand::Kind::Text && c.text == "PASTE RUN CODE") return true;
        return false;
    };
    EXPECT_FALSE(pasteShown("Arena"));
    EXPECT_TRUE(pasteShown("MainMenu"));
    EXPECT_FALSE(pasteShown("Arena"));
    EXPECT_TRUE(pasteShown("MainMenu"));
    Application::Finish();
}

}  // namespace
