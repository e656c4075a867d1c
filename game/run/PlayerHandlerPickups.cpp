// PlayerHandler, pickups and crashes. Pickups are trigger volumes recognised by the tag of
// the trigger's own object; they are ignored once the run has ended. A hard contact with a
// traffic car (|relative velocity|² ≥ 25, i.e. 5 m/s) ends a highway run.

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/SceneVehicleSpawner.h"

#include <array>
#include <utility>

using namespace engine;

namespace {

/// Coin pickups in the order they are tested: tag and value.
const std::array<std::pair<const char*, int>, 4> CoinPickups{{
    {"TwentyFiveCoins", 25},
    {"FiftyCoins", 50},
    {"HundredCoins", 100},
    {"FiveHundredCoins", 500},
}};

}  // namespace

void PlayerHandler::OnTriggerEnter(Collider& other) {
    if (gameover) return;
    SceneObject& pickup = other.sceneObject();

    if (pickup.CompareTag("Battery")) {
        totalEnergy += BatteryEnergy;  // the next frame tick clamps it to 100
        pickup.SetActive(false);
        FinishRefill();
        return;
    }

    for (const auto& [tag, value] : CoinPickups) {
        if (!pickup.CompareTag(tag)) continue;
        totalCoins += value;
        pickup.SetActive(false);
        if (MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance()) SoundEffects(hud->coinsSFX.Get());
        TakenPointsLabel(value);
        return;
    }

    if (pickup.CompareTag("MagicBox")) {
        CollectMagicBox(pickup);  // PlayerHandlerArena.cpp
        return;
    }

    if (pickup.CompareTag("DeadZone")) {
        // The car keeps control until the end sequence disables it 0.25 s later.
        StartSequence("GameOver", Value(false));
    }
}

void PlayerHandler::OnCollisionEnter(const Collision& collision) {
    SceneVehicleSpawner* spawner = SceneVehicleSpawner::Instance();
    if (!spawner || spawner->_gameType != SceneVehicleSpawner::GameType::highwayMode) return;
    if (collision.relativeVelocity.SqrMagnitude() < CrashSqrSpeed) return;
    // Deliberately no gameover test: every later hard hit sends "Crashed" again, and the end
    // sequence started again does nothing.
    if (collision.sceneObject && collision.sceneObject->layer() == LayerMask::NameToLayer("TrafficCar")) {
        StartSequence("GameOver", Value(false));
        engine::SendMessage(Vehicle(), "Crashed", {}, Require::Receiver);
    }
}
