/*
 * Shows or hides the optional pedals, and lays out the touch controls of the bottom corners from a
 * snapshot of the template. ApplyLayout takes that snapshot once, before Place first writes to a
 * control, and Place works every layout out from it, so repeated calls do not compound. Start
 * passes in the stored options; Update calls Place again when the parent's width differs from the
 * one last used. Place settles the scales first, then sizes and group spans, and only then writes.
 */
#include "game/setup/MobileButtonPanel.h"

#include "engine/core/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "game/setup/PlayerOptions.h"
#include "game/setup/Tags.h"
#include "game/setup/TouchPedal.h"

using namespace engine;

namespace {
constexpr float kStackGap = 10.0f;  // canvas units between stacked controls in the template
}  // namespace

void MobileButtonPanel::Reflect(TypeBuilder<MobileButtonPanel>& t) {
    t.Field("gasButton", &MobileButtonPanel::gasButton)
        .Field("brakeButton", &MobileButtonPanel::brakeButton)
        .Field("leftButton", &MobileButtonPanel::leftButton)
        .Field("rightButton", &MobileButtonPanel::rightButton)
        .Field("handbrakeButton", &MobileButtonPanel::handbrakeButton)
        .Field("boostButton", &MobileButtonPanel::boostButton)
        .Field("baseLine", &MobileButtonPanel::baseLine)
        .Field("centreKeepOut", &MobileButtonPanel::centreKeepOut)
        .Field("minTarget", &MobileButtonPanel::minTarget)
        .Field("leftTop", &MobileButtonPanel::leftTop)
        .Field("rightTop", &MobileButtonPanel::rightTop);
}

OVERTAKE_REGISTER_COMPONENT(MobileButtonPanel)

TouchPedal* MobileButtonPanel::PedalOf(const Ref<SceneObject>& button) {
    SceneObject* o = button.Get();
    return o ? o->GetComponent<TouchPedal>() : nullptr;
}

// Touches neither gas nor brake; an absent button is skipped, and SetActive runs only where the
// flag differs.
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
    // Any other vehicle calling this leaves the player's pedals as they are.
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
    // Only the width is compared: the room for widening is measured from the canvas centre, and
    // Place never reads the canvas height.
    if (root && RectTransform::LocalRectOf(*root).width != laidOutWidth_) Place();
}

void MobileButtonPanel::CollectPlaced() {
    if (!placed_.empty()) return;
    SceneObject* gas = gasButton.Get();
    Transform* root = gas ? gas->transform().parent() : nullptr;
    if (!root) return;
    for (Transform* child : root->children()) {
        auto* r = child->sceneObject().GetComponent<RectTransform>();
        // Keeps point anchors on the bottom edge at the far left or right; a stretched or centred
        // element is not touched.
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
    // Once a layout has been written, going back to scale 1 has to write the template's values
    // again, so moved_ keeps this exit shut.
    if (scale_ == 1.0f && !mirrored_ && !moved_) return;  // the template's own layout
    moved_ = true;
    const Transform* root = placed_.front().rect->transform().parent();
    const float width = RectTransform::LocalRectOf(*root).width;
    laidOutWidth_ = width;
    // Across: as far as each corner's group stays out of the centre column.
    float across = scale_;
    if (scale_ > 1.0f)
        for (const Placed& p : placed_) {
            const float left = p.position.x - p.pivot.x * p.size.x;
            // On a canvas 1280 wide with centreKeepOut 120 the room is 520, so an element reaching
            // 400 inward holds a scale of 1.5 down to 1.3.
            const float inward = p.anchor.x == 0.0f ? left + p.size.x : -left;  // from its corner
            if (inward > 0.0f) across = Mathf::Min(across, (0.5f * width - centreKeepOut) / inward);
        }
    // Where the template itself already reaches into the centre column, a larger scale still
    // leaves across at 1, not below.
    across = Mathf::Max(across, Mathf::Min(scale_, 1.0f));
    // Up: never taller than the template (the readouts and the scenes' lists sit above), lower
    // where the side it ends on has less room, and never under a touch target's smallest size.
    float groupTop[2] = {0.0f, 0.0f};  // by the corner the template gave
    for (const Placed& p : placed_)
        groupTop[p.anchor.x == 0.0f ? 0 : 1] =
            Mathf::Max(groupTop[p.anchor.x == 0.0f ? 0 : 1], p.position.y + (1.0f - p.pivot.y) * p.size.y);
    float ups[2];
    for (int side = 0; side < 2; ++side) {
        ups[side] = Mathf::Min(scale_, 1.0f);
        const int endsOn = mirrored_ ? 1 - side : side;
        const float limit = endsOn == 0 ? leftTop : rightTop;
        // A limit at or below baseLine, 0 included, sets no bound. With baseLine 100, a limit of
        // 300 and a group top of 500, the factor is 200 / 400 = 0.5.
        if (limit > baseLine && groupTop[side] > limit)
            ups[side] = Mathf::Min(ups[side], (limit - baseLine) / (groupTop[side] - baseLine));
    }
    applied_ = {across, Mathf::Min(ups[0], ups[1])};
    // Mirrored, each corner's group moves to the other corner as one block (its own order kept:
    // "<" stays left of ">", the brake left of the gas), as far from that edge as it was from its own.
    struct Span {
        float lo = 1e9f, hi = -1e9f;
    } span[2];
    std::vector<Vector2> sizes;
    for (const Placed& p : placed_) {
        const int side = p.anchor.x == 0.0f ? 0 : 1;
        const float up = ups[side];
        // At up 0.8 a gap of 10 would shrink to 8, so each control gives up 2 more units of
        // height.
        const float keptGap = (1.0f - up) * kStackGap;  // lowered: stacked controls keep their gap
        Vector2 size{p.size.x * across, p.size.y * up - keptGap};
        // The floor never enlarges a control past its template size: with minTarget 88, a width of
        // 120 at 0.5 becomes 88 instead of 60, while a width of 70 stays 70.
        size.x = Mathf::Max(size.x, Mathf::Min(p.size.x, minTarget));
        size.y = Mathf::Max(size.y, Mathf::Min(p.size.y, minTarget));
        sizes.push_back(size);
        const float left = p.position.x * across - p.pivot.x * size.x;  // from its corner
        span[side].lo = Mathf::Min(span[side].lo, left);
        span[side].hi = Mathf::Max(span[side].hi, left + size.x);
    }
    for (size_t i = 0; i < placed_.size(); ++i) {
        const Placed& p = placed_[i];
        RectTransform* r = p.rect.Get();
        if (!r) continue;
        const int side = p.anchor.x == 0.0f ? 0 : 1;
        const float up = ups[side];
        const Vector2 size = sizes[i];
        Vector2 position{p.position.x * across, baseLine + (p.position.y - baseLine) * up};
        position.y -= (p.size.y * up - size.y) * (1.0f - p.pivot.y);  // the bottom edge stays
        Vector2 anchor = p.anchor;
        if (mirrored_) {
            anchor.x = 1.0f - anchor.x;
            // A left group spanning 20 to 300 moves by -320 and spans -300 to -20 from the right
            // edge: same margin, same order.
            position.x -= span[side].lo + span[side].hi;
        }
        r->SetAnchors(anchor, anchor);
        r->sizeDelta = size;
        r->SetAnchoredPosition(position);
    }
}
