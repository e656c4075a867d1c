/*
 * Builds and replaces the world behind the fixture's tests and fills it with hand-made highway
 * pieces, which belong to the current world and must be made again after each replacement.
 */
#include "tests/game/world/WorldFixture.h"

#include "engine/data/SceneManager.h"

using namespace engine;

namespace worldtest {

void WorldTest::NewWorld() {
    // The old world must go first: its destructor closes the shared settings store, which would
    // otherwise shut the one the new world had just opened.
    t.reset();
    t = std::make_unique<test::GameWorld>();
}

// A failed assertion leaves only this helper, so the calling test carries on.
void WorldTest::LoadScene(const std::string& name) { ASSERT_TRUE(t->LoadScene(name)); }

void WorldTest::AddRoad() {
    SceneObject* road = world().CreateObject("Road");
    road->SetLayer(Layer("Ground"));
    // Half the 0.1 height below zero puts the top at -0.05 + 0.05 = 0.
    road->transform().SetPosition({0.0f, -0.05f, 900.0f});
    road->AddComponent<BoxCollider>()->size = {12.0f, 0.1f, 2000.0f};
}

SceneObject* WorldTest::AddPlayer(Vector3 position) {
    SceneObject* player = world().CreateObject("Player Car");
    player->SetTag("Player");
    player->SetLayer(Layer("Vehicle"));
    player->transform().SetPosition(position);
    return player;
}

std::vector<Ref<Transform>> WorldTest::AddLanes(const std::vector<float>& xs) {
    SceneObject* lanes = world().CreateObject("Lanes");
    std::vector<Ref<Transform>> out;
    for (size_t i = 0; i < xs.size(); ++i) {
        SceneObject* lane = world().CreateObject("Lane " + std::to_string(i + 1), &lanes->transform());
        lane->transform().SetPosition({xs[i], 0.0f, 0.0f});
        out.emplace_back(&lane->transform());
    }
    return out;
}

SceneObject* WorldTest::AddTrafficCar(const std::string& templatePath, Vector3 position) {
    TemplateRef original = Resources::Load(templatePath);
    EXPECT_TRUE(original) << templatePath;
    // The failure above is non-fatal, so this avoids dereferencing null; callers then receive
    // nullptr.
    if (!original) return nullptr;
    return world().Instantiate(*original, position, Quaternion::Identity());
}

void WorldTest::RunGameSeconds(double seconds) { t->RunGameSeconds(seconds); }

}  // namespace worldtest
