/*
 * Keeps one notice per panel: a show finds it by name among the panel's children or builds it,
 * switches it on and starts a timer that only deactivates it, so the next show reuses the same
 * object.
 */
#include "game/ads/NoAdNotice.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr const char* HideSequence = "HideLater";

SceneObject* MakeNotice(SceneObject& panel) {
    SceneObject* o = panel.world()->CreateObject(NoAdNotice::ObjectName, &panel.transform());
    auto* r = o->AddComponent<RectTransform>();
    // Under the panel's bottom edge, centred: clear of the panel's own texts.
    r->anchorMin = {0.5f, 0.0f};
    r->anchorMax = {0.5f, 0.0f};
    // Pivoted at its top edge and offset by -10, the 44-unit box spans 10 to 54 units below the
    // panel's bottom edge.
    r->pivot = {0.5f, 1.0f};
    r->sizeDelta = {760, 44};
    r->SetAnchoredPosition({0, -10});
    auto* t = o->AddComponent<Text>();
    t->fontSize = NoAdNotice::FontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    t->color = Color(1.0f, 0.85f, 0.3f, 1.0f);
    t->SetText(NoAdNotice::Message);
    o->AddComponent<NoAdNotice>();
    return o;
}

}  // namespace

void NoAdNotice::ShowBelow(SceneObject& panel) {
    SceneObject* o = nullptr;
    for (Transform* child : panel.transform().children())
        if (child->sceneObject().name() == ObjectName) o = &child->sceneObject();
    if (!o) o = MakeNotice(panel);
    o->SetActive(true);
    if (auto* notice = o->GetComponent<NoAdNotice>()) {
        // A second show restarts the count: shown at 0 s and again at 2 s, the notice hides at 5
        // s, where the first timer would have ended it at 3 s.
        notice->StopSequence(HideSequence);
        notice->StartSequence(HideSequence, notice->HideLater());
    }
}

Sequence NoAdNotice::HideLater() {
    co_await WaitForSecondsRealtime(ShownSeconds);
    sceneObject().SetActive(false);
}

void NoAdNotice::Reflect(TypeBuilder<NoAdNotice>&) {}

OVERTAKE_REGISTER_COMPONENT(NoAdNotice)
