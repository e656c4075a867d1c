/*
 * Builds the world each player-run test works in and reads the HUD back for its checks. Starting a
 * run replaces the whole world, loads the scene, sets the game type and only then adds the run to
 * the car, so pointers kept from an earlier run are no longer valid. The two recording components
 * come with the scene and are reached by message name.
 */
#include "tests/game/run/RunFixture.h"

#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"

using namespace engine;

namespace runtest {

void RunTestAdFacade::Reflect(TypeBuilder<RunTestAdFacade>& t) {
    t.Message("ShowAllInterstitialAds", &RunTestAdFacade::ShowAllInterstitialAds);
    t.Message("ShowAllBannerAds", &RunTestAdFacade::ShowAllBannerAds);
    t.Message("ShowCustomBannerNetA", &RunTestAdFacade::ShowCustomBannerNetA);
    t.Message("HideCustomBannerNetA", &RunTestAdFacade::HideCustomBannerNetA);
    t.Message("HideAllBannerAds", &RunTestAdFacade::HideAllBannerAds);
}

void RunTestCarMessages::Reflect(TypeBuilder<RunTestCarMessages>& t) {
    t.Message("DisableController", &RunTestCarMessages::DisableController);
    t.Message("EnableLowBattery", &RunTestCarMessages::EnableLowBattery);
    t.Message("DisableLowBattery", &RunTestCarMessages::DisableLowBattery);
    t.Message("Crashed", &RunTestCarMessages::Crashed);
}

// Registration lets the loaded scene create these components; StartRun only looks them up.
OVERTAKE_REGISTER_COMPONENT(RunTestAdFacade)
OVERTAKE_REGISTER_COMPONENT(RunTestCarMessages)

void RunTest::NewWorld() {
    // Destroys the old world first; assignment alone would build the new one while the old still
    // lived.
    t.reset();
    t = std::make_unique<test::GameWorld>(1, std::string(OVERTAKE_TEST_DATA_DIR) + "/run/scenes");
}

void RunTest::StartRun(GameType type) {
    NewWorld();
    ASSERT_TRUE(t->LoadScene("RunScene"));

    // The scene's game type and reset point, without a spawner (the car is the scene's own).
    SceneObject* spawnPoint = t->world().CreateObject("Spawner");
    spawnPoint->transform().SetPosition({0.0f, 0.6f, 0.0f});
    scene = spawnPoint->AddComponent<GameScene>();
    // Set before the run is added below, so the type is in place when its creation step executes.
    scene->_gameType = type;

    car = t->world().FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    body = car->GetComponent<RigidBody>();
    controller = car->GetComponent<VehicleController>();
    messages = car->GetComponent<RunTestCarMessages>();
    ads = t->world().Find("AdCallScriptPrefab")->GetComponent<RunTestAdFacade>();
    run = car->AddComponent<PlayerHandler>();  // as the spawner does: its creation step runs now
    hud = MenuHandlerGameplay::Instance();
    ASSERT_NE(hud, nullptr);
}

// The result can exceed the request by part of a frame, so drain checks multiply by it.
float RunTest::RunGameSeconds(float seconds) { return static_cast<float>(t->RunGameSeconds(seconds)); }

SceneObject* RunTest::AddBox(const std::string& name, Vector3 position, Vector3 size, const std::string& layer) {
    SceneObject* o = t->world().CreateObject(name);
    o->SetLayer(LayerMask::NameToLayer(layer));
    o->transform().SetPosition(position);
    // Only a collider is added, no rigid body, so the box stays put when hit.
    o->AddComponent<BoxCollider>()->size = size;
    return o;
}

std::vector<std::string> RunTest::Labels() const {
    std::vector<std::string> out;
    for (Transform* child : hud->gameplayCanvas->transform().children()) {
        SceneObject& o = child->sceneObject();
        // Skips other HUD children and labels already destroyed.
        if (o.name() != "Taken Points" || !o.IsAlive()) continue;
        Text* text = o.GetComponentInChildren<Text>();
        // A label without text still counts, as "?".
        out.push_back(text ? text->text : "?");
    }
    return out;
}

SceneObject* RunTest::HudPart(const std::string& path) const {
    Transform* part = hud->transform().Find(path);
    return part ? &part->sceneObject() : nullptr;
}

std::string RunTest::TextOf(const std::string& objectName) const {
    SceneObject* o = t->world().Find(objectName);
    Text* text = o ? o->GetComponentInChildren<Text>() : nullptr;
    // A missing object and a missing text give the same marker, so a comparison fails instead of
    // crashing.
    return text ? text->text : "<no text>";
}

}  // namespace runtest
