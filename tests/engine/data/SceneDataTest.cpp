// Scene and template data: strict loading, templates, cloning, scene changes.

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDump.h"
#include "engine/data/SceneManager.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Layers.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The strict-loading test quotes both names in its expected error text, "(one of: Calm, Wild)", so
// renaming or adding a value changes that message too.
enum class Mode { Calm = 0, Wild = 1 };

// A nested object in the JSON. The defaults differ from zero so that a scene giving just `value`
// can show that `slip` kept its 1.0 and was not cleared.
struct Curve {
    float slip = 1.0f;
    float value = 2.0f;
    static void Reflect(StructBuilder<Curve>& s) {
        s.Field("slip", &Curve::slip);
        s.Field("value", &Curve::value);
    }
};

}  // namespace

// Pairs the spelling used in scene files with the enumerator's number, so "Wild" loads as 1 and is
// dumped as "Wild" again. The numbers must agree with the enum above.
OVERTAKE_ENUM_NAMES(Mode, {{"Calm", 0}, {"Wild", 1}})

namespace {

/// A component with one field of every kind the loader knows.
class DataProbe : public Component {
    // Declares the Reflect function that is defined below the class.
    OVERTAKE_COMPONENT(DataProbe)
public:
    int count = 0;
    // Wider than `count` on a 64-bit build: the load test stores 4294967306, which is 2^32 + 10
    // and would come back as 10 if it passed through 32 bits.
    size_t pooled = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    Vector3 offset;
    Color tint;
    Mode mode = Mode::Calm;
    Curve curve;
    std::vector<int> list;
    // References are written in a scene as object paths such as "Road/Lane". Where the field holds
    // a component, as `pivot` and `peer` do, the path names the object and the loader picks the
    // component of that type on it.
    Ref<SceneObject> target;
    Ref<Transform> pivot;
    Ref<DataProbe> peer;
    std::vector<Ref<SceneObject>> others;
    // Written as a path below the resource folder without the extension, as in "Things/Coin".
    TemplateRef prefab;
    int awakeCount = 0;  // run-time state, not reflected
    // Lets the tests tell a template, which stays at 0, from an instance, which is woken once.
    void Awake() override { ++awakeCount; }
};

// The names given here are the JSON keys, and they appear in load errors as "DataProbe.count". A
// field that is not listed is unknown to the loader, so a new field of the class needs an entry
// here before a scene can set it.
void DataProbe::Reflect(TypeBuilder<DataProbe>& t) {
    t.Field("count", &DataProbe::count)
        .Field("pooled", &DataProbe::pooled)
        .Field("speed", &DataProbe::speed)
        .Field("flag", &DataProbe::flag)
        .Field("label", &DataProbe::label)
        .Field("offset", &DataProbe::offset)
        .Field("tint", &DataProbe::tint)
        .Field("mode", &DataProbe::mode)
        .Field("curve", &DataProbe::curve)
        .Field("list", &DataProbe::list)
        .Field("target", &DataProbe::target)
        .Field("pivot", &DataProbe::pivot)
        .Field("peer", &DataProbe::peer)
        .Field("others", &DataProbe::others)
        .Field("prefab", &DataProbe::prefab);
}
// Ties the type name "DataProbe" in scene files to this class; an unregistered name is refused as
// an unknown component type.
OVERTAKE_REGISTER_COMPONENT(DataProbe)

/// A temporary asset folder with scenes/ and resources/.
class SceneData : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root = fs::path(testing::TempDir()) / ("scene-data-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left behind.
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "resources" / "Things");
        // The resource root is shared by the whole process, so TearDown has to set it back.
        Resources::SetRoot((root / "resources").string());
        // The scene in the first test gives its layer by this name and expects the number 9.
        LayerMask::Define(9, "TrafficCar");
    }
    void TearDown() override {
        // Tests that run later in this process read the real assets again; the temporary folder is
        // deleted only after nothing points to it.
        Resources::SetRoot(std::string(OVERTAKE_ASSETS_DIR) + "/resources");
        fs::remove_all(root);
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // load reads it. An existing file is replaced, and the folder must already exist.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }
    // Writes the build list and loads it. The position in the list becomes the scene's build
    // index, so {"First", "Second"} gives 0 and 1. The scene files have to be written separately.
    void BuildList(std::initializer_list<std::string> scenes) {
        std::string list = "{\"scenes\": [";
        bool first = true;
        for (auto& s : scenes) {
            list += (first ? "\"" : ", \"") + s + "\"";
            first = false;
        }
        Write("scenes/build.json", list + "]}");
        ASSERT_TRUE(t.scenes->LoadBuildList((root / "scenes").string()));
    }
    // Wraps an array of objects into a scene, expects the load to fail and returns the error text.
    // Bad.json is overwritten on each call, so callers can run many cases in a loop.
    std::string LoadError(const std::string& objects) {
        Write("scenes/Bad.json", "{\"objects\": " + objects + "}");
        std::string error;
        EXPECT_FALSE(t.scenes->LoadSceneFile((root / "scenes/Bad.json").string(), "Bad", &error));
        return error;
    }

    fs::path root;
    // GoogleTest builds a new fixture for each test, so objects do not carry over from one test's
    // world to the next.
    test::TestWorld t;
};

}  // namespace

TEST_F(SceneData, LoadsEveryFieldKindAndResolvesReferences) {
    Write("resources/Things/Coin.json", R"({"name": "Coin", "tag": "FiftyCoins"})");
    // Road refers to Car, which comes later in the file, so references can be resolved only once
    // the objects exist. The scene also leaves out `slip`, to test defaults inside a nested
    // struct.
    Write("scenes/Main.json", R"({"objects": [
      {"name": "Road", "layer": "TrafficCar", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "children": [{"name": "Lane", "position": [0, 0, 5]}],
       "components": [{"type": "DataProbe", "count": 3, "pooled": 4294967306, "speed": 2.5, "flag": true, "label": "go",
          "offset": [1, 0, 0], "tint": "#ff8000", "mode": "Wild", "curve": {"value": 0.25},
          "list": [1, 2, 3], "target": "Car", "pivot": "Road/Lane", "peer": "Car",
          "others": ["Car", "Road/Lane"], "prefab": "Things/Coin"}]},
      {"name": "Car", "components": [{"type": "DataProbe"}]}
    ]})");
    ASSERT_TRUE(t.scenes->LoadSceneFile((root / "scenes/Main.json").string(), "Main"));
    auto* p = t.world.Find("Road")->GetComponent<DataProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(p->pooled, 4294967306u);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "go");
    // The middle byte of #ff8000 is 0x80, or 128, scaled by 255.
    EXPECT_NEAR(p->tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p->mode, Mode::Wild);
    EXPECT_FLOAT_EQ(p->curve.slip, 1.0f);  // untouched fields keep their defaults
    EXPECT_FLOAT_EQ(p->curve.value, 0.25f);
    EXPECT_EQ(p->list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->target.Get(), t.world.Find("Car"));
    EXPECT_EQ(p->peer.Get(), t.world.Find("Car")->GetComponent<DataProbe>());
    // The field holds a Transform, so the check goes back to the object that owns it.
    EXPECT_EQ(&p->pivot->sceneObject(), t.world.Find("Road/Lane"));
    EXPECT_EQ(p->others.size(), 2u);
    ASSERT_TRUE(p->prefab);
    EXPECT_EQ(p->prefab->tag(), "FiftyCoins");
    EXPECT_EQ(t.world.Find("Road")->layer(), 9);
    // Local placement under a rotated parent: the lane lies 5 m along the road's +x.
    Vector3 lane = t.world.Find("Road/Lane")->transform().position();
    // The road stands at (1, 2, 3) and is turned 90 degrees about y, which takes the lane's local
    // (0, 0, 5) to (5, 0, 0); the sum is (6, 2, 3).
    EXPECT_NEAR(lane.x, 6.0f, 1e-4f);
    EXPECT_NEAR(lane.z, 3.0f, 1e-4f);
}

TEST_F(SceneData, StrictErrorsNameFileObjectAndFieldAndBuildNothing) {
    // Pairs an objects array with text its error has to contain. The numeric cases sit just past
    // what a field can take: 4294967306 would wrap to 10 in an int, and 1e39 is beyond the largest
    // float.
    struct Case {
        const char* objects;
        const char* mustMention;
    } cases[] = {
        {R"([{"name": "A", "components": [{"type": "NoSuchThing"}]}])", "object A: unknown component type \"NoSuchThing\""},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "sped": 1}]}])", "object A: field DataProbe.sped: unknown field"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "count": "three"}]}])", "field DataProbe.count: expected a whole number"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "target": "Nowhere"}]}])", "field DataProbe.target: reference \"Nowhere\" names no object"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "peer": "B"}]}, {"name": "B"}])", "object B has no component"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "mode": "Crazy"}]}])", "unknown value \"Crazy\" (one of: Calm, Wild)"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "list": [1, "x"]}]}])", "field DataProbe.list[1]: expected a whole number"},
        // Numbers the field's type cannot hold: refused, never wrapped, rounded or cast.
        {R"([{"name": "A", "components": [{"type": "DataProbe", "count": 1e20}]}])", "field DataProbe.count: expected a whole number from -2147483648 to 2147483647"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "count": 4294967306}]}])", "field DataProbe.count: expected a whole number"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "count": 2.5}]}])", "field DataProbe.count: expected a whole number"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "pooled": -1}]}])", "field DataProbe.pooled: expected a whole number from 0"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "pooled": 18446744073709551615}]}])", "field DataProbe.pooled: expected a whole number"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "mode": 1000}]}])", "field DataProbe.mode: no value 1000 (one of: Calm, Wild)"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "mode": 1e300}]}])", "field DataProbe.mode: expected a whole number"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "speed": 1e39}]}])", "field DataProbe.speed: number out of range"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "offset": [0, -1e300, 0]}]}])", "field DataProbe.offset: number out of range"},
        {R"([{"name": "A", "children": [{"name": "B", "layer": "Nope"}]}])", "object A/B: field layer: unknown layer"},
        {R"([{"name": "A", "colour": 1}])", "unknown key \"colour\""},
        {R"([{"name": "A", "template": "Things/Missing"}])", "no template \"Things/Missing\""},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "prefab": "../scenes/Main"}]}])", "leaves the resource folder"},
        {R"([{"name": "A", "components": [{"type": "DataProbe", "prefab": "/etc/passwd"}]}])", "not a relative resource path"},
    };
    // Stands for the running scene. It must outlive all the failed loads below.
    t.world.CreateObject("Survivor");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        // A new capture for each case, so that the count of one error line is not mixed with
        // earlier cases.
        LogCapture log;
        std::string error = LoadError(c.objects);
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
        // All the cases name their first object A, so this one lookup serves the whole table.
        EXPECT_EQ(t.world.Find("A"), nullptr);  // nothing half-built
        EXPECT_NE(t.world.Find("Survivor"), nullptr);  // the old scene stays
        EXPECT_EQ(log.Count(LogLevel::Error, "Scene load failed"), 1);
    }
    // The text stops in the middle of an object, so it fails in the parser, before there is an
    // object or a field to name.
    Write("scenes/Broken.json", "{\"objects\": [ {\"name\": ");
    std::string error;
    EXPECT_FALSE(t.scenes->LoadSceneFile((root / "scenes/Broken.json").string(), "Broken", &error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos);
}

TEST_F(SceneData, InstantiatingATemplateRemapsInnerReferencesAndKeepsOuterOnes) {
    // Gives the world an object outside the template, which the cloning step below refers to.
    Write("scenes/S.json", R"({"objects": [{"name": "World"}]})");
    ASSERT_TRUE(t.scenes->LoadSceneFile((root / "scenes/S.json").string(), "S"));
    // Paths inside a template start at its own root, so the wheel is "Car/Wheel" and its way back
    // is "Car". The references run both ways, parent to child and child to parent.
    Write("resources/Things/Car.json", R"({"name": "Car", "tag": "Player",
      "components": [{"type": "DataProbe", "count": 7, "target": "Car/Wheel", "peer": "Car/Wheel"}],
      "children": [{"name": "Wheel", "components": [{"type": "DataProbe", "target": "Car"}]}]})");
    TemplateRef car = Resources::Load("Things/Car");
    ASSERT_TRUE(car);
    EXPECT_EQ(car->GetComponent<DataProbe>()->awakeCount, 0);  // templates never run

    SceneObject* a = Instantiate(*car, Vector3{0, 0, 10}, Quaternion::Euler(0, 90, 0));
    SceneObject* b = Instantiate(*car, Vector3{5, 0, 0}, Quaternion::Identity());
    auto* pa = a->GetComponent<DataProbe>();
    EXPECT_EQ(pa->count, 7);
    EXPECT_EQ(pa->awakeCount, 1);
    // The target is the wheel of this instance. A plain copy of the reference would still point
    // into the template.
    EXPECT_EQ(pa->target.Get(), &a->transform().GetChild(0)->sceneObject());
    EXPECT_EQ(pa->peer.Get(), a->transform().GetChild(0)->sceneObject().GetComponent<DataProbe>());
    EXPECT_EQ(a->transform().GetChild(0)->sceneObject().GetComponent<DataProbe>()->target.Get(), a);
    // Two instances of one template must not share their inner targets.
    EXPECT_NE(pa->target.Get(), b->GetComponent<DataProbe>()->target.Get());
    EXPECT_NEAR(a->transform().position().z, 10.0f, 1e-5f);

    // Cloning a live object: a reference to something outside the clone keeps its target.
    pa->others = {Ref<SceneObject>(t.world.Find("World")), Ref<SceneObject>(a)};
    // Now differs from the template's 7, so the clone's 9 shows that it was copied from the live
    // object.
    pa->count = 9;
    SceneObject* c = Instantiate(*a);
    auto* pc = c->GetComponent<DataProbe>();
    EXPECT_EQ(pc->count, 9);
    EXPECT_EQ(pc->others[0].Get(), t.world.Find("World"));
    // The list mixes both kinds: the entry for World stays as it was, while the entry for the
    // object being cloned turns into the clone.
    EXPECT_EQ(pc->others[1].Get(), c);
}

TEST_F(SceneData, TemplateInstancesInScenesOverrideTheRoot) {
    Write("resources/Things/Car.json", R"({"name": "Car", "components": [{"type": "DataProbe", "count": 1, "label": "base"}]})");
    Write("scenes/S.json", R"({"objects": [{"name": "Mine", "template": "Things/Car", "position": [0, 0, 4],
       "components": [{"type": "DataProbe", "count": 5}]}]})");
    ASSERT_TRUE(t.scenes->LoadSceneFile((root / "scenes/S.json").string(), "S"));
    SceneObject* mine = t.world.Find("Mine");
    ASSERT_NE(mine, nullptr);
    // The scene's DataProbe is merged into the template's by type; a count of 2 would mean it had
    // been added beside it.
    ASSERT_EQ(mine->GetComponents<DataProbe>().size(), 1u);
    EXPECT_EQ(mine->GetComponent<DataProbe>()->count, 5);
    // The scene does not mention the label, so the template's value shows through.
    EXPECT_EQ(mine->GetComponent<DataProbe>()->label, "base");

    // An object of its own keeps two components of one type (a helicopter's two skids);
    // so does a template that gives two, and its instance overrides the first.
    Write("resources/Things/Pair.json", R"({"name": "Pair", "components": [{"type": "DataProbe", "count": 1},
       {"type": "DataProbe", "count": 2}]})");
    Write("scenes/P.json", R"({"objects": [{"name": "Own", "components": [{"type": "DataProbe", "count": 3},
       {"type": "DataProbe", "count": 4}]}, {"name": "Copy", "template": "Things/Pair",
       "components": [{"type": "DataProbe", "count": 7}]}]})");
    ASSERT_TRUE(t.scenes->LoadSceneFile((root / "scenes/P.json").string(), "P"));
    auto own = t.world.Find("Own")->GetComponents<DataProbe>();
    ASSERT_EQ(own.size(), 2u);
    // The sum of 3 and 4 holds whichever component is listed first.
    EXPECT_EQ(own[0]->count + own[1]->count, 7);
    auto copy = t.world.Find("Copy")->GetComponents<DataProbe>();
    ASSERT_EQ(copy.size(), 2u);
    // One override entry against two components of its type: the first goes from 1 to 7 and the
    // second keeps its 2.
    EXPECT_EQ(copy[0]->count, 7);
    EXPECT_EQ(copy[1]->count, 2);
}

TEST_F(SceneData, SceneLoadsKeepObjectsMarkedToSurvive) {
    Write("scenes/First.json", R"({"objects": [{"name": "Keeper"}, {"name": "Local"}]})");
    Write("scenes/Second.json", R"({"objects": [{"name": "Fresh"}]})");
    BuildList({"First", "Second"});
    ASSERT_TRUE(t.scenes->LoadSceneNow("First"));
    // Keeper came from the First scene and would go with it like Local; the mark is what carries
    // it into Second.
    DontDestroyOnLoad(t.world.Find("Keeper"));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);

    // The call only records the request. Until the step below has run, the old scene and its
    // objects are still there, so code after a LoadScene call can go on using them.
    SceneManager::LoadScene("Second");
    EXPECT_NE(t.world.Find("Local"), nullptr);  // takes effect at the end of the frame
    t.world.Step(0.02f);
    EXPECT_EQ(t.world.Find("Local"), nullptr);
    EXPECT_NE(t.world.Find("Keeper"), nullptr);
    EXPECT_NE(t.world.Find("Fresh"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);

    LogCapture log;
    // A scene outside the build list is reported when the request is carried out, and the active
    // scene stays as it is.
    SceneManager::LoadScene("Third");
    t.world.Step(0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error, "not in the build list"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");

    // Several loads asked for in one frame: the last one, once.
    SceneManager::LoadScene("Second");
    SceneManager::LoadScene("First");
    SceneManager::LoadScene("First");
    t.world.Step(0.02f);
    // A second frame would show a repeated load if the doubled request for First had been queued
    // twice.
    t.world.Step(0.02f);
    std::vector<std::string> changes;
    for (const auto& change : t.scenes->sceneChanges()) changes.push_back(change.name);
    // First comes from LoadSceneNow, then Second, then a single First for the three requests of
    // one frame. The refused Third leaves no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"First", "Second", "First"}));
}

TEST_F(SceneData, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
    Write("scenes/Game.json", R"({"objects": [{"name": "Game"}]})");
    BuildList({"Menu", "Game"});
    ASSERT_TRUE(t.scenes->LoadSceneNow("Menu"));
    auto op = SceneManager::LoadSceneAsync("Game");
    // Set before any frame has run, so the load cannot switch scenes on its own.
    op->allowSceneActivation = false;
    // Leaves plenty of frames for the loading itself. After them, only the flag can be what holds
    // the progress at 0.9 and keeps Menu in the world.
    t.Frames(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(t.world.Find("Menu"), nullptr);
    op->allowSceneActivation = true;
    // With the loading already done, one frame is enough to swap the scenes.
    t.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(t.world.Find("Menu"), nullptr);
    EXPECT_NE(t.world.Find("Game"), nullptr);
}

TEST_F(SceneData, DumpWritesTheSceneFormatBackLosslessly) {
    Write("scenes/S.json", R"({"objects": [{"name": "A", "tag": "Player", "position": [1, 2, 3],
       "components": [{"type": "DataProbe", "count": 4, "mode": "Wild", "target": "A/B", "list": [5]}],
       "children": [{"name": "B", "active": false}]}]})");
    ASSERT_TRUE(t.scenes->LoadSceneFile((root / "scenes/S.json").string(), "S"));
    // The dump is compared with a dump of its own reload and not with the source text, since
    // layout and written defaults may differ from what was typed by hand.
    std::string dumped = SceneDump::World(t.world);
    // Loading the dump again gives the same dump.
    Write("scenes/Again.json", dumped);
    ASSERT_TRUE(t.scenes->LoadSceneFile((root / "scenes/Again.json").string(), "Again"));
    EXPECT_EQ(SceneDump::World(t.world), dumped);
    EXPECT_NE(dumped.find("\"mode\": \"Wild\""), std::string::npos);
    // The target is an inactive object, so this also shows that a reference to one is resolved and
    // written back as a path.
    EXPECT_NE(dumped.find("\"target\": \"A/B\""), std::string::npos);
}

namespace {
// One chain of objects `depth` levels deep, each the only child of the one above.
std::string NestedObjects(int depth) {
    // The opening and closing halves grow side by side in one loop, so 20,000 levels need no
    // recursion here. A depth of 2 gives L0 with the single child L1, whose children array is
    // empty.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
        close += "]}";
    }
    return open + close;
}
}  // namespace

// A file that is a directory or a device where JSON is expected: a load error naming it, the
// current scene kept, never an abort in the middle of a game.
TEST_F(SceneData, AJsonFileThatIsADirectoryOrADeviceIsALoadError) {
    Write("scenes/Good.json", "{\"objects\": [{\"name\": \"Kept\"}]}");
    // Menu.json exists, but as a folder. The build list still accepts the name, so the fault comes
    // to light when the scene is loaded.
    fs::create_directories(root / "scenes" / "Menu.json");
    BuildList({"Good", "Menu"});
    ASSERT_TRUE(t.scenes->LoadSceneNow("Good"));
    // Reading /dev/zero never reaches an end, so a loader that read the file whole before checking
    // what it is would not return.
    for (const std::string& file : {(root / "scenes" / "Menu.json").string(), std::string("/proc/self/mem"),
                                    std::string("/dev/zero")}) {
        SCOPED_TRACE(file);
        std::string error;
        EXPECT_FALSE(t.scenes->LoadSceneFile(file, "Menu", &error));
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
    SceneManager::LoadScene("Menu");  // as a button does, mid-game
    t.world.Step(0.02f);
    t.world.Step(0.02f);
    // The failed switch leaves the earlier scene active and its objects in place.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Good");
    EXPECT_NE(t.world.Find("Kept"), nullptr);

    fs::create_directories(root / "resources" / "Things" / "Box.json");
    std::string why;
    // Templates report the same fault through a null result and the reason text.
    EXPECT_EQ(Resources::LoadTemplate("Things/Box", &why), nullptr);
    EXPECT_NE(why.find("is a directory"), std::string::npos) << why;
    // The list written by BuildList has to go first, because a directory cannot be created where a
    // file of that name exists.
    fs::remove_all(root / "scenes" / "build.json");
    fs::create_directories(root / "scenes" / "build.json");
    EXPECT_FALSE(t.scenes->LoadBuildList((root / "scenes").string()));
}

TEST_F(SceneData, DeepNestingIsRefusedWithFileAndPathNotACrash) {
    // 256 levels load; one more names the limit; 20,000 levels (past the stack of a recursive
    // copy or build) is refused the same way, for scenes and for templates.
    Write("scenes/Deep.json", "{\"objects\": [" + NestedObjects(256) + "]}");
    std::string error;
    EXPECT_TRUE(t.scenes->LoadSceneFile((root / "scenes/Deep.json").string(), "Deep", &error)) << error;

    // One level over the limit, and then a depth that would exhaust the stack if the check came
    // after a recursive step.
    for (int depth : {257, 20000}) {
        SCOPED_TRACE(depth);
        error = LoadError("[" + NestedObjects(depth) + "]");
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
        // The path in the message can be thousands of names long, so a failure prints only its
        // first 300 characters.
        EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error.substr(0, 300);
    }
    // A template file is a single object, so the chain is written without the "objects" wrapper
    // that a scene needs.
    Write("resources/Things/Tower.json", NestedObjects(20000));
    std::string why;
    EXPECT_EQ(Resources::LoadTemplate("Things/Tower", &why), nullptr);
    EXPECT_NE(why.find("Tower.json"), std::string::npos) << why.substr(0, 300);
    EXPECT_NE(why.find("nested deeper than"), std::string::npos) << why.substr(0, 300);
}

// A scene that names a base scene and what differs.
TEST_F(SceneData, AnOverrideSceneIsItsBaseWithTheChangesByPath) {
    // The base holds values that Night changes, values it leaves alone and one it removes, so that
    // each kind of merge can be told apart.
    Write("scenes/Day.json", R"({"settings": {"render": {"fog": true, "fogStartDistance": 70}},
      "objects": [
        {"name": "Sun", "components": [{"type": "DataProbe", "count": 1, "label": "sun", "flag": true}]},
        {"name": "Road", "children": [{"name": "Lane", "position": [0, 0, 5]}, {"name": "Kerb"}]}
    ]})");
    // Override keys are paths in the base scene, so the object is found as "Sun" although the same
    // entry renames it to "Moon". A null drops the base's value, and entries under "objects" are
    // added to those of the base.
    Write("scenes/Night.json", R"({"base": "Day",
      "settings": {"render": {"fogStartDistance": 25}},
      "override": {
        "Sun": {"name": "Moon", "position": [0, 9, 0], "components": [{"type": "DataProbe", "count": 2, "flag": null}]},
        "Road/Lane": {"position": [3, 0, 5], "components": [{"type": "DataProbe", "label": "added"}]}
      },
      "objects": [{"name": "Stars"}]})");
    ASSERT_TRUE(t.scenes->LoadSceneFile((root / "scenes/Night.json").string(), "Night"));
    EXPECT_EQ(t.world.Find("Sun"), nullptr);
    SceneObject* moon = t.world.Find("Moon");
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->transform().position(), Vector3(0, 9, 0));
    auto* probe = moon->GetComponent<DataProbe>();
    EXPECT_EQ(probe->count, 2);          // changed
    EXPECT_EQ(probe->label, "sun");      // kept from the base
    EXPECT_FALSE(probe->flag);           // removed: back to its default
    // The component was matched by its type and changed in place, not added a second time.
    EXPECT_EQ(moon->GetComponents<DataProbe>().size(), 1u);
    SceneObject* lane = t.world.Find("Road/Lane");
    EXPECT_EQ(lane->transform().position(), Vector3(3, 0, 5));
    ASSERT_NE(lane->GetComponent<DataProbe>(), nullptr);  // a component the base object lacked
    EXPECT_EQ(lane->GetComponent<DataProbe>()->label, "added");
    EXPECT_NE(t.world.Find("Road/Kerb"), nullptr);
    EXPECT_NE(t.world.Find("Stars"), nullptr);
    EXPECT_TRUE(RenderSettings::Current().fog);  // a settings field kept
    // Settings merge field by field: the start distance goes from 70 to 25, while the fog switch
    // beside it stays on.
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogStartDistance, 25.0f);

    // The base loads on its own as before.
    ASSERT_TRUE(t.scenes->LoadSceneFile((root / "scenes/Day.json").string(), "Day"));
    EXPECT_NE(t.world.Find("Sun"), nullptr);
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogStartDistance, 70.0f);
}

TEST_F(SceneData, AnOverrideThatNamesNothingOrReachesOutIsRefused) {
    // Two objects share a name, so the path "Twin" does not say which one is meant.
    Write("scenes/Day.json", R"({"objects": [{"name": "Sun"}, {"name": "Twin"}, {"name": "Twin"}]})");
    // A valid override by itself. It is here for the case that uses it as a base, which is
    // refused, so overrides cannot be chained.
    Write("scenes/Night.json", R"({"base": "Day", "override": {"Sun": {"name": "Moon"}}})");
    const struct {
        const char* scene;
        const char* fragment;
    } cases[] = {
        {R"({"base": "Missing"})", "base scene \"Missing\" not found"},
        {R"({"base": "../scenes/Day"})", "is not the name of a scene of this folder"},
        {R"({"base": "Night"})", "is itself an override"},
        {R"({"base": "Day", "objcts": []})", "unknown key \"objcts\""},
        {R"({"base": "Day", "override": {"Moon": {"active": false}}})", "names no object of the base scene (no \"Moon\")"},
        {R"({"base": "Day", "override": {"Sun/Ray": {"active": false}}})", "no \"Ray\""},
        {R"({"base": "Day", "override": {"Twin": {"active": false}}})", "more than one object \"Twin\""},
        {R"({"base": "Day", "override": {"Sun": {"children": []}}})", "name a child by its path"},
        {R"({"base": "Day", "override": {"Sun": {"components": [{"count": 1}]}}})", "needs a \"type\""},
        {R"({"base": "Day", "override": {"Sun": {"colour": 1}}})", "unknown key \"colour\""},  // the builder's check
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Written directly and not through LoadError, because these cases are whole scenes with a
        // "base" key and not arrays of objects.
        Write("scenes/Bad.json", c.scene);
        std::string error;
        EXPECT_FALSE(t.scenes->LoadSceneFile((root / "scenes/Bad.json").string(), "Bad", &error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
        // No scene loads successfully in this test, so a single object in the world would have to
        // come from a refused one.
        EXPECT_TRUE(t.world.objects().empty()) << "nothing is built";
    }
}
