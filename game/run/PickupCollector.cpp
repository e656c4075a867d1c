/*
 * Sorts what the vehicle touches into outcomes for the run. Enter settles coin pickups on the spot
 * and only reports batteries, magic boxes and dead zones, leaving the energy and the end of the
 * run to its caller; CrashedInto uses no state and just judges a contact.
 */
#include "game/run/PickupCollector.h"

#include "engine/core/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/OneShotSounds.h"
#include "game/run/PointsLabels.h"
#include "game/run/RunListener.h"
#include "game/setup/GameEffects.h"
#include "game/setup/HapticFeedback.h"
#include "game/setup/Pickups.h"
#include "game/setup/Tags.h"

using namespace engine;

PickupCollector::Touch PickupCollector::Enter(SceneObject& trigger) {
    if (const std::optional<PickupKind> kind = PickupKindOf(trigger)) {
        GameEffects::Pickup(trigger.world(), trigger.transform().position());
        trigger.SetActive(false);
        HapticFeedback::Pickup();
        RunListener::TellAll(*trigger.world(), [&](RunListener& l) { l.OnPickupCollected(*kind); });
        // The listeners have been told by now, but the refill is the caller's, and no coins are
        // paid for a battery.
        if (*kind == PickupKind::Battery) return Touch::battery;
        const int value = PickupCoins(*kind);
        coins_ = Mathf::AddClamped(coins_, value);
        if (MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance()) sounds_.Play(hud->coinsSFX.Get());
        labels_.ShowOverHud(value);
        return Touch::coins;
    }
    if (trigger.CompareTag(Tag::MagicBox)) return Touch::magicBox;
    if (trigger.CompareTag(Tag::DeadZone)) return Touch::deadZone;
    return Touch::nothing;
}

std::optional<std::string> PickupCollector::CrashedInto(const Collision& collision) {
    // Squares are compared, so no root is needed: 5 m/s gives 25 and counts, 4 m/s gives 16 and
    // does not.
    if (collision.relativeVelocity.SqrMagnitude() < CrashSqrSpeed) return std::nullopt;
    if (collision.sceneObject && collision.sceneObject->layer() == LayerMask::NameToLayer(LayerName::TrafficCar))
        return collision.sceneObject->name();
    return std::nullopt;
}
