/*
 * Runs an arena match from spawn to win. SpawnAI freezes the player's car, places the opponents
 * and points the name tags at the intro camera; Reveal, reached from the countdown or a skip,
 * undoes the freeze and swaps the cameras. The lists SpawnAI fills, allAiCars and nametags, are
 * what Reveal walks, so the spawn has to come first. After that Update only waits to shut the
 * garage gate, and LevelProgress counts eliminations until the win is sent.
 */
#include "game/arena/ArenaHandler.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/arena/AICarDriver.h"
#include "game/arena/AIDifficulty.h"
#include "game/arena/AITargeting.h"
#include "game/arena/AINameTag.h"
#include "game/arena/ArenaListener.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/setup/GameEffects.h"
#include "game/setup/MessageNames.h"
#include "game/setup/Tags.h"
#include "game/vehicles/VehicleCamera.h"

using namespace engine;

ArenaHandler* ArenaHandler::Instance() { return engine::SceneInstance(_Instance); }

void ArenaHandler::Awake() {
    // The gameplay camera: the first camera of the "MainCamera" object's hierarchy, off until
    // the reveal (the tagged object itself stays active so that it can still be found).
    if (SceneObject* main = sceneObject().world()->FindWithTag(Tag::MainCamera)) {
        gameplayCamera = main->GetComponentInChildren<Camera>(true);
        if (gameplayCamera) gameplayCamera->sceneObject().SetActive(false);
    }
}

void ArenaHandler::Start() {
    GameEffects::ArenaDust(*this, {0.0f, 2.0f, 0.0f}, {80.0f, 4.0f, 80.0f});  // over the 80 x 80 m floor
    HideUnusedHud();
    // Started by name, which is why CountDown is registered as a sequence in Reflect.
    StartSequence(MessageName::CountDown);
}

void ArenaHandler::HideUnusedHud() {
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (!hud) return;
    if (hud->overSpeedBar) hud->overSpeedBar->sceneObject().SetActive(false);
    // The over-speed bar is handled before this test because it has its own reference; the other
    // two items are looked up by name below the canvas.
    if (!hud->gameplayCanvas) return;
    for (const char* item : {"Distance", "Best"})
        if (Transform* t = hud->gameplayCanvas->transform().Find(item)) t->sceneObject().SetActive(false);
}

void ArenaHandler::reshuffle(std::vector<Ref<Transform>>& trans) {
    const int n = static_cast<int>(trans.size());
    // The draw starts at i, so places already filled are not touched again. With three entries, i
    // = 0 draws from 0 to 2, i = 1 from 1 to 2, and i = 2 can only swap with itself.
    for (int i = 0; i < n; ++i) std::swap(trans[static_cast<size_t>(i)], trans[static_cast<size_t>(Random::Range(i, n))]);
}

void ArenaHandler::SetChaseCamera(bool on) {
    SceneObject* main = sceneObject().world()->FindWithTag(Tag::MainCamera);
    // Only the chase component is switched, not its object, which must stay active to be found by
    // tag. Without the object or the component nothing happens.
    if (VehicleCamera* chase = main ? main->GetComponent<VehicleCamera>() : nullptr) chase->SetEnabled(on);
}

void ArenaHandler::SpawnAI() {
    World& world = *sceneObject().world();
    reshuffle(aiSpawn);
    // Read once before the loop, so all opponents of the match get the same level.
    difficulty = AIDifficulty::Saved();
    if (playerCar) engine::SendMessage(*playerCar, MessageName::DisableController, {}, Require::Receiver);
    SetChaseCamera(false);

    std::vector<Ref<Transform>> targets;
    // Each car in allAiCars is also added to this list, so the draw after the loop has at least
    // one entry whenever there is a driver to give a target to, even without a player's car.
    if (playerCar) targets.emplace_back(&playerCar->transform());
    for (size_t i = 0; i < aiCar.size(); ++i) {
        Transform* at = i < aiSpawn.size() ? aiSpawn[i].Get() : nullptr;
        SceneObject* original = aiCar[i].Get();
        // A skipped entry still uses up its index. If the second of three templates is missing,
        // the cars get AIIndex 0 and 2, matching their scoreboard labels, while allAiCars holds
        // just two entries.
        if (!at || !original) continue;  // the scene lacks a spawn point or the template is missing
        SceneObject* car = world.Instantiate(*original, at->position(), at->rotation());
        if (!car) continue;
        if (AICarDriver* driver = car->GetComponent<AICarDriver>()) {
            // Held until Reveal sets it back to true.
            driver->canControl = false;
            if (i < AIBoardLabels.size() && AIBoardLabels[i]) AIBoardLabels[i]->SetText(driver->AIName);
            driver->AIIndex = static_cast<int>(i);
            AIDifficulty::Apply(difficulty, *driver);
        }
        targets.emplace_back(&car->transform());
        allAiCars.emplace_back(car);
    }
    // The first targets: the draw may give a car itself; its driver draws again when it starts.
    for (const Ref<SceneObject>& car : allAiCars)
        if (AICarDriver* driver = car->GetComponent<AICarDriver>())
            driver->waypoint = targets[static_cast<size_t>(Random::Range(0, static_cast<int>(targets.size())))];

    // Collected after the cars are spawned, so that tags arriving with them are found too;
    // clearing first keeps a tag from being listed twice.
    nametags.clear();
    Transform* introView = introCamera ? &introCamera->transform() : nullptr;
    for (AINameTag* tag : world.FindObjectsOfType<AINameTag>()) {
        tag->cam = introView;
        nametags.emplace_back(tag);
    }
}

Sequence ArenaHandler::CountDown() {
    co_await EndOfFrame();
    if (controllerHUD) controllerHUD->SetActive(false);
    co_await WaitForSeconds(static_cast<float>(countDownTimer));
    Reveal();
}

void ArenaHandler::SkipIntro() { Reveal(); }

// Can run twice: with a 5 s countdown skipped after 2 s, it runs at the skip and again when the
// countdown ends. The switches therefore set a fixed state instead of toggling, and the cars and
// tags are tested for null in case some are gone by then.
void ArenaHandler::Reveal() {
    if (introCamera) introCamera->sceneObject().SetActive(false);
    if (gameplayCamera) gameplayCamera->sceneObject().SetActive(true);
    Transform* view = gameplayCamera ? &gameplayCamera->transform() : nullptr;
    for (const Ref<AINameTag>& tag : nametags)
        if (tag) tag->cam = view;
    for (const Ref<SceneObject>& car : allAiCars)
        if (AICarDriver* driver = car ? car->GetComponent<AICarDriver>() : nullptr) driver->canControl = true;
    if (playerCar) engine::SendMessage(*playerCar, MessageName::EnableController, {}, Require::Receiver);
    SetChaseCamera(true);
    if (introCamera) introCamera->sceneObject().SetActive(false);
    if (controllerHUD) controllerHUD->SetActive(true);
    // Told last, so listeners find the cameras, cars and controls already switched.
    ArenaListener::TellAll(*sceneObject().world(), [](ArenaListener& l) { l.OnMatchRevealed(); });
}

void ArenaHandler::Update() {
    // An active gate ends the work here, so the gate is closed once and this code does not open it
    // again.
    if (!garageGate || garageGate->activeSelf() || !playerCar) return;
    // Both conditions are needed: standing on the mesh shows the car has left the garage, and the
    // distance keeps the gate from closing right beside it. At 5.9 m it stays open, at 6 m it
    // closes.
    if (AITargeting::Reachable(playerCar->transform()) && Vector3::Distance(playerCar->transform().position(), garageGate->transform().position()) >= GateClearance)
        garageGate->SetActive(true);
}

void ArenaHandler::LevelProgress() {
    ++diedAICars;
    // Equality rather than "at least" keeps the win to a single message: with three templates the
    // third report sends it and a fourth would not.
    if (diedAICars == static_cast<int>(aiCar.size()) && playerCar)
        engine::SendMessage(*playerCar, MessageName::GameWin, {}, Require::Receiver);
}

void ArenaHandler::Reflect(TypeBuilder<ArenaHandler>& t) {
    t.Field("playerCar", &ArenaHandler::playerCar)
        .Field("aiCar", &ArenaHandler::aiCar)
        .Field("aiSpawn", &ArenaHandler::aiSpawn)
        .Field("AIBoardLabels", &ArenaHandler::AIBoardLabels)
        .Field("introCamera", &ArenaHandler::introCamera)
        .Field("controllerHUD", &ArenaHandler::controllerHUD)
        .Field("countDownTimer", &ArenaHandler::countDownTimer)
        .Field("dropPoints", &ArenaHandler::dropPoints)
        .Field("garageGate", &ArenaHandler::garageGate);
    t.Message("SpawnAI", &ArenaHandler::SpawnAI);
    t.Message("SkipIntro", &ArenaHandler::SkipIntro);
    t.Message("LevelProgress", &ArenaHandler::LevelProgress);
    t.Sequence("CountDown", &ArenaHandler::CountDown);
}

OVERTAKE_REGISTER_COMPONENT(ArenaHandler)
