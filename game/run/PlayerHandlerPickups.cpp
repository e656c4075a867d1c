// PlayerHandler, pickups and crashes. Pickups are trigger volumes recognised by the tag of
// the trigger's own object; they are ignored once the run has ended. A hard contact with a
// traffic car (|relative velocity|² ≥ 25, i.e. 5 m/s) ends a highway run.

#include "engine/core/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/GameScene.h"

using namespace engine;

void PlayerHandler::OnTriggerEnter(Collider& other) {
    if (gameover) return;
    SceneObject& pickup = other.sceneObject();

    if (const std::optional<PickupKind> kind = PickupKindOf(pickup)) {
        pickup.SetActive(false);
        RunListener::TellAll(*sceneObject().world(), [&](RunListener& l) { l.OnPickupCollected(*kind); });
        if (*kind == PickupKind::Battery) {
            totalEnergy += BatteryEnergy;  // the next frame tick clamps it to 100
            FinishRefill();
        } else {
            const int value = PickupCoins(*kind);
            totalCoins = Mathf::AddClamped(totalCoins, value);
            if (MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance()) SoundEffects(hud->coinsSFX.Get());
            TakenPointsLabel(value);
        }
        return;
    }

    if (pickup.CompareTag("MagicBox")) {
        CollectMagicBox(pickup);  // PlayerHandlerArena.cpp
        return;
    }

    if (pickup.CompareTag("DeadZone")) {
        // The car keeps control until the end sequence disables it 0.25 s later.
        EndRun({RunListener::EndCause::deadZone, {}});
    }
}

void PlayerHandler::OnCollisionEnter(const Collision& collision) {
    if (GameScene::CurrentGameType() != GameScene::GameType::highwayMode) return;
    if (collision.relativeVelocity.SqrMagnitude() < CrashSqrSpeed) return;
    // Deliberately no gameover test: every later hard hit sends "Crashed" again, and the end
    // sequence started again does nothing.
    if (collision.sceneObject && collision.sceneObject->layer() == LayerMask::NameToLayer("TrafficCar")) {
        EndRun({RunListener::EndCause::crash, collision.sceneObject->name()});
        engine::SendMessage(Vehicle(), "Crashed", {}, Require::Receiver);
    }
}
