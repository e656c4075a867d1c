/*
 * Sorts a field's children into pickup kinds once, then keeps a timed sequence running that spins
 * the near ones and hides the far ones. InitializeObjects fills lists that share one index per
 * child, and AnimateObjects walks them by that index through ShowLook. The lists must therefore
 * stay the same length and order after Start.
 */
#include "game/world/CollectableObjets.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/setup/MessageNames.h"
#include "game/setup/Pickups.h"
#include "game/setup/Tags.h"

using namespace engine;

void CollectableObjets::Start() {
    // The sequence indexes lookStart_ and lookParts_, so they have to be filled before it starts.
    InitializeObjects();
    StartSequence(MessageName::AnimateObjects);
}

void CollectableObjets::InitializeObjects() {
    for (Transform* child : transform().children()) collectableObjects.emplace_back(child);

    struct Kind {
        const std::string& name;
        std::vector<Ref<Transform>>& list;
        const char* tag;
    };
    const Kind kinds[] = {
        {batteryName, batteries, PickupTag(PickupKind::Battery)},
        {twentyFiveDollarsName, twentyFiveDollars, PickupTag(PickupKind::TwentyFiveCoins)},
        {fiftyDollarsName, fiftyDollars, PickupTag(PickupKind::FiftyCoins)},
        {hundredDollarsName, hundredDollars, PickupTag(PickupKind::HundredCoins)},
        {fiveHundredDollarsName, fiveHundredDollars, PickupTag(PickupKind::FiveHundredCoins)},
    };
    // Names must match exactly. A child matching none of them keeps its tag but is still spun and
    // culled, since the sequence walks collectableObjects and not the kind lists.
    for (const Kind& kind : kinds)
        for (const Ref<Transform>& pickup : collectableObjects) {
            SceneObject& o = pickup->sceneObject();
            if (o.name() != kind.name) continue;
            kind.list.push_back(pickup);
            o.SetTag(kind.tag);
        }

    for (const Ref<Transform>& pickup : collectableObjects) {
        SceneObject& o = pickup->sceneObject();
        MeshRenderer* renderer = o.GetComponent<MeshRenderer>();
        if (!renderer) renderer = o.GetComponentInChildren<MeshRenderer>(true);
        // An entry is added even when no renderer was found, which keeps this list in step with
        // collectableObjects.
        collectableRenderers.emplace_back(renderer);
        lookStart_.push_back(lookParts_.size());
        AddLook(*pickup);
    }
    // Closing entry, so that the last pickup's range has an end too. Three pickups with 2, 1 and 1
    // renderers give 0, 2, 3, 4, and pickup 0 owns parts 0 and 1.
    lookStart_.push_back(lookParts_.size());
}

Sequence CollectableObjets::AnimateObjects() {
    while (true) {
        // Waiting comes first in the loop so that the continue below, taken while there is no
        // player, still gives control back instead of spinning forever.
        co_await WaitForSeconds(CycleSeconds);
        if (!player)
            if (SceneObject* found = sceneObject().world()->FindWithTag(Tag::Player)) player = &found->transform();
        if (!player) continue;

        const Vector3 p = player->position();
        const float turn = objectRotateSpeed * Time::deltaTime();
        for (size_t i = 0; i < collectableObjects.size(); ++i) {
            Transform* pickup = collectableObjects[i].Get();
            if (!pickup || !pickup->sceneObject().activeSelf()) continue;  // collected
            distance = Vector3::Distance(pickup->position(), p);
            const bool near = distance < CullDistance;
            // Only renderers are switched, not the object: an inactive object counts as collected
            // and is skipped above, so a pickup deactivated for distance would never be shown
            // again.
            ShowLook(i, near);
            if (near) pickup->Rotate(Vector3::Up(), turn, Space::Self);
        }
    }
}

void CollectableObjets::AddLook(const Transform& t) {
    if (MeshRenderer* part = t.sceneObject().GetComponent<MeshRenderer>()) lookParts_.emplace_back(part);
    // Finishing each child's subtree before the next pickup is added keeps one pickup's renderers
    // side by side, as the ranges in lookStart_ require.
    for (const Transform* child : t.children()) AddLook(*child);
}

void CollectableObjets::ShowLook(size_t i, bool shown) {
    for (size_t k = lookStart_[i]; k < lookStart_[i + 1]; ++k)
        if (MeshRenderer* part = lookParts_[k].Get(); part && part->enabled() != shown) part->SetEnabled(shown);
}

void CollectableObjets::Reflect(TypeBuilder<CollectableObjets>& t) {
    t.Field("player", &CollectableObjets::player);
    t.Field("batteryName", &CollectableObjets::batteryName);
    t.Field("twentyFiveDollarsName", &CollectableObjets::twentyFiveDollarsName);
    t.Field("fiftyDollarsName", &CollectableObjets::fiftyDollarsName);
    t.Field("hundredDollarsName", &CollectableObjets::hundredDollarsName);
    t.Field("fiveHundredDollarsName", &CollectableObjets::fiveHundredDollarsName);
    t.Field("objectRotateSpeed", &CollectableObjets::objectRotateSpeed);
    // Start launches the sequence by name, so it has to be registered here as well as declared.
    t.Sequence("AnimateObjects", &CollectableObjets::AnimateObjects);
}

OVERTAKE_REGISTER_COMPONENT(CollectableObjets)
