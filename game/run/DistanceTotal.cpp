#include "game/run/DistanceTotal.h"

#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/run/DistanceTravel.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/Tags.h"

using namespace engine;

namespace {

/// The object of that name whose own active flag and its parents' are all set. Unlike
/// World::Find this also sees objects of a subtree that is being switched on right now (a
/// component's OnEnable runs before its later siblings are marked active).
SceneObject* FindActiveNamed(World& world, const std::string& name) {
    for (const auto& o : world.objects()) {
        if (!o->IsAlive() || o->name() != name) continue;
        bool active = true;
        for (const Transform* t = &o->transform(); t && active; t = t->parent()) active = t->sceneObject().activeSelf();
        if (active) return o.get();
    }
    return nullptr;
}

}  // namespace

void DistanceTotal::OnEnable() {
    World& world = *sceneObject().world();
    SceneObject* player = world.FindWithTag(Tag::Player);
    DistanceTravel* travel = player ? player->GetComponent<DistanceTravel>() : nullptr;
    const float d = DistanceTravel::RoundedDistance(travel ? travel->distanceTravelled : 0.0f);

    if (Text* own = GetComponent<Text>()) own->SetText(DistanceTravel::DecimalText(d) + " KM");

    // Compared as floats, as stored: a run equal to the best is not a new best.
    SettingsStore& store = SettingsStore::Main();
    bool show = false;
    if (d > store.GetFloat(SavedKey::BestDistance)) {
        store.SetFloat(SavedKey::BestDistance, d);
        show = true;
    }
    // Looked up by their active flags: the results canvas is being switched on right now and
    // these may come after this text in it.
    if (SceneObject* badge = FindActiveNamed(world, "bestText")) badge->SetActive(show);
    if (SceneObject* best = FindActiveNamed(world, "BestDis"))
        if (Text* text = best->GetComponentInChildren<Text>(true))
            text->SetText(DistanceTravel::DecimalText(store.GetFloat(SavedKey::BestDistance)) + " KM");
}

void DistanceTotal::Reflect(TypeBuilder<DistanceTotal>&) {}

OVERTAKE_REGISTER_COMPONENT(DistanceTotal)
