#include "game/setup/MobileButtonPanel.h"

#include "engine/core/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "game/setup/PlayerOptions.h"
#include "game/setup/Tags.h"
#include "game/setup/TouchPedal.h"

using namespace engine;

void MobileButtonPanel::Reflect(TypeBuilder<MobileButtonPanel>& t) {
    t.Field("gasButton", &MobileButtonPanel::gasButton)
        .Field("brakeButton", &MobileButtonPanel::brakeButton)
        .Field("leftButton", &MobileButtonPanel::leftButton)
        .Field("rightButton", &MobileButtonPanel::rightButton)
        .Field("handbrakeButton", &MobileButtonPanel::handbrakeButton)
        .Field("boostButton", &MobileButtonPanel::boostButton)
        .Field("baseLine", &MobileButtonPanel::baseLine)
        .Field("topLimit", &MobileButtonPanel::topLimit)
        .Field("centreGap", &MobileButtonPanel::centreGap);
}

OVERTAKE_REGISTER_COMPONENT(MobileButtonPanel)

TouchPedal* MobileButtonPanel::PedalOf(const Ref<SceneObject>& button) {
    SceneObject* o = button.Get();
    return o ? o->GetComponent<TouchPedal>() : nullptr;
}

void MobileButtonPanel::ShowPedals(const ActingPedals& acting) {
    auto show = [](const Ref<SceneObject>& button, bool on) {
        if (SceneObject* o = button.Get(); o && o->activeSelf() != on) o->SetActive(on);
    };
    show(leftButton, acting.steering);
    show(rightButton, acting.steering);
    show(handbrakeButton, acting.handbrake);
    show(boostButton, acting.boost);
}

void MobileButtonPanel::ShowPedalsFor(const SceneObject& vehicle, const ActingPedals& acting) {
    if (!vehicle.CompareTag(Tag::Player)) return;
    if (MobileButtonPanel* panel = Instance()) panel->ShowPedals(acting);
}

void MobileButtonPanel::Start() {
    const PlayerOptions::Controls c = PlayerOptions::LoadControls();
    ApplyLayout(c.buttonScale, c.mirrored);
}

void MobileButtonPanel::Update() {
    if (placed_.empty()) return;
    const Transform* root = placed_.front().rect ? placed_.front().rect->transform().parent() : nullptr;
    if (root && RectTransform::LocalRectOf(*root).width != laidOutWidth_) Place();
}

void MobileButtonPanel::CollectPlaced() {
    if (!placed_.empty()) return;
    SceneObject* gas = gasButton.Get();
    Transform* root = gas ? gas->transform().parent() : nullptr;
    if (!root) return;
    for (Transform* child : root->children()) {
        auto* r = child->sceneObject().GetComponent<RectTransform>();
        if (!r || r->anchorMin != r->anchorMax || r->anchorMin.y != 0.0f) continue;
        if (r->anchorMin.x != 0.0f && r->anchorMin.x != 1.0f) continue;
        placed_.push_back({Ref<RectTransform>(r), r->anchorMin, r->pivot, r->anchoredPosition(), r->sizeDelta});
    }
}

void MobileButtonPanel::ApplyLayout(float scale, bool mirrored) {
    CollectPlaced();
    scale_ = Mathf::Clamp(scale, 0.5f, 2.0f);
    mirrored_ = mirrored;
    Place();
}

void MobileButtonPanel::Place() {
    if (placed_.empty() || !placed_.front().rect) return;
    if (scale_ == 1.0f && !mirrored_ && !moved_) return;  // the template's own layout
    moved_ = true;
    const Transform* root = placed_.front().rect->transform().parent();
    const float width = RectTransform::LocalRectOf(*root).width;
    laidOutWidth_ = width;
    // How far each corner's group reaches inward and up at scale 1 (units from its corner, from
    // the base line).
    float inward[2] = {0.0f, 0.0f}, up[2] = {0.0f, 0.0f};
    for (const Placed& p : placed_) {
        const int side = p.anchor.x == 0.0f ? 0 : 1;
        const float left = p.position.x - p.pivot.x * p.size.x, right = left + p.size.x;
        inward[side] = Mathf::Max(inward[side], side == 0 ? right : -left);
        up[side] = Mathf::Max(up[side], p.position.y + (1.0f - p.pivot.y) * p.size.y - baseLine);
    }
    float across = scale_;
    if (scale_ > 1.0f && inward[0] + inward[1] > 0.0f)
        across = Mathf::Max(1.0f, Mathf::Min(scale_, (width - centreGap) / (inward[0] + inward[1])));
    float upward[2];
    for (int side = 0; side < 2; ++side) {
        upward[side] = scale_;
        if (scale_ > 1.0f && up[side] > 0.0f)
            upward[side] = Mathf::Max(1.0f, Mathf::Min(scale_, (topLimit - baseLine) / up[side]));
    }
    applied_ = {across, Mathf::Min(upward[0], upward[1])};
    for (const Placed& p : placed_) {
        RectTransform* r = p.rect.Get();
        if (!r) continue;
        const int side = p.anchor.x == 0.0f ? 0 : 1;
        const float sy = upward[side];
        Vector2 position{p.position.x * across, baseLine + (p.position.y - baseLine) * sy};
        Vector2 anchor = p.anchor, pivot = p.pivot;
        if (mirrored_) {
            anchor.x = 1.0f - anchor.x;
            pivot.x = 1.0f - pivot.x;
            position.x = -position.x;
        }
        r->SetAnchors(anchor, anchor);
        r->pivot = pivot;
        r->sizeDelta = {p.size.x * across, p.size.y * sy};
        r->SetAnchoredPosition(position);
    }
}
