/*
 * Gives the ad components their lookups into the current world and a connectivity check that
 * reports to a label. Nothing found is cached, so each call reflects the scene as it is then, and
 * a missing world, object or component ends as nullptr or as no action.
 */
#include "game/ads/AdLookup.h"

#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ads/AddsIdsAll.h"
#include "game/ads/CheckInternetConnectionScript.h"
#include "game/ads/TestModesAllNetworks.h"

using namespace engine;

namespace adlookup {

SceneObject* FacadeObject() {
    World* world = World::Current();
    return world ? world->Find(FacadeObjectName) : nullptr;
}

AddsIdsAll* IdsAbove(const Component& c) { return c.GetComponentInParent<AddsIdsAll>(); }
TestModesAllNetworks* TestModesAbove(const Component& c) { return c.GetComponentInParent<TestModesAllNetworks>(); }

AddsIdsAll* FacadeIds() {
    SceneObject* o = FacadeObject();
    return o ? o->GetComponent<AddsIdsAll>() : nullptr;
}

TestModesAllNetworks* FacadeTestModes() {
    SceneObject* o = FacadeObject();
    return o ? o->GetComponent<TestModesAllNetworks>() : nullptr;
}

void SetText(const std::string& objectName, const std::string& text) {
    World* world = World::Current();
    SceneObject* o = world ? world->Find(objectName) : nullptr;
    // The nested conditions let a missing world, object or Text all end in the same silent skip.
    if (Text* t = o ? o->GetComponent<Text>() : nullptr) t->SetText(text);
}

// Only the offline path writes the label; callers can use the result as a guard before a request.
bool OnlineOrTell() {
    if (CheckInternetConnectionScript::isInternetConnected()) return true;
    SetText("TextInternetDetail", "No Internet Connection");
    return false;
}

}  // namespace adlookup
