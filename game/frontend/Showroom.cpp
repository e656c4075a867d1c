/*
 * Puts one car at a time on the display spot and steps through the list of templates. Start takes
 * the templates from VehicleList; the two browse methods move carIndex and hand over to SpawnCar,
 * which swaps the object. All three test the same clock, which Update advances. Update also
 * derives the arena and highway flags that ShowroomHandler reads.
 */
#include "game/frontend/Showroom.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/frontend/ShowroomHandler.h"
#include "game/setup/MessageNames.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/Tags.h"
#include "game/setup/VehicleList.h"

using namespace engine;

Showroom* Showroom::Instance() { return SceneInstance(_Instance); }

void Showroom::Start() {
    if (VehicleList* list = VehicleList::Instance()) {
        list->Fill();
        playerCars = list->playerCars;
    } else {
        Log::Error("Showroom on ", sceneObject().Path(), ": the scene has no VehicleList; there are no cars to show");
    }
    currentCar = sceneObject().world()->FindWithTag(Tag::Player);
    carIndex = 0;
}

void Showroom::Update() {
    // Read again each frame, so a newly chosen scene changes the flags without a call to this
    // class. For other scene names both flags end up false.
    std::string scene = SettingsStore::Main().GetString(SavedKey::SceneIndex);
    arenaMode = scene == "Arena";
    highwayMode = scene == "Town_Highway" || scene == "Town_Highway_Night";
    coolDownTime += Time::deltaTime();
}

void Showroom::SpawnCar() {
    // Only the browse methods reset the clock, so a direct call that passes this test does not
    // start a new cool-down.
    if (coolDownTime < CoolDown) return;
    World& world = *sceneObject().world();
    if (SceneObject* shown = world.FindWithTag(Tag::Player)) world.Destroy(shown);
    currentCar = nullptr;
    // Both the range and the template itself are checked, as a slot in the list may be empty.
    if (carIndex >= 0 && carIndex < static_cast<int>(playerCars.size()) && playerCars[static_cast<size_t>(carIndex)]) {
        Vector3 at = spawnTransform ? spawnTransform->position() : transform().position();
        Quaternion facing = spawnTransform ? spawnTransform->rotation() : transform().rotation();
        currentCar = world.Instantiate(*playerCars[static_cast<size_t>(carIndex)], at, facing);
        if (currentCar) engine::SendMessage(*currentCar, MessageName::DisableController, {}, Require::Receiver);
    } else {
        Log::Error("Showroom: no car template for index ", carIndex);
    }
    if (ShowroomHandler* handler = ShowroomHandler::Instance())
        if (handler->notEnoughCoins) handler->notEnoughCoins->SetActive(false);
}

void Showroom::positiveCarIndex() {
    if (coolDownTime < CoolDown) return;
    int last = static_cast<int>(playerCars.size()) - 1;
    // Wraps past the end: with 10 cars, index 9 goes to 0. An empty list gives last = -1 and
    // carIndex 0, which SpawnCar then rejects.
    carIndex = carIndex >= last ? 0 : carIndex + 1;
    SpawnCar();
    // Must come after SpawnCar, which tests the same clock and would refuse to act if it were
    // already zero.
    coolDownTime = 0.0f;
}

void Showroom::negativeCarIndex() {
    if (coolDownTime < CoolDown) return;
    int last = static_cast<int>(playerCars.size()) - 1;
    // Wraps the other way: with 10 cars, index 0 goes to 9. An empty list gives -1, which fails
    // SpawnCar's range check.
    carIndex = carIndex <= 0 ? last : carIndex - 1;
    SpawnCar();
    coolDownTime = 0.0f;
}

void Showroom::Reflect(TypeBuilder<Showroom>& t) {
    t.Field("carIndex", &Showroom::carIndex);
    t.Field("spawnTransform", &Showroom::spawnTransform);
    t.Message("SpawnCar", &Showroom::SpawnCar);
    t.Message("positiveCarIndex", &Showroom::positiveCarIndex);
    t.Message("negativeCarIndex", &Showroom::negativeCarIndex);
}

OVERTAKE_REGISTER_COMPONENT(Showroom)
