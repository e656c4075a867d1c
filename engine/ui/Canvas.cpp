/*
 * Places a root canvas in screen pixels and hands rectangles down to the elements below it,
 * skipping the walk while nothing it reads has changed. UpdateLayout first corrects the canvas
 * transform, then compares a snapshot of global inputs and per-element records with the last
 * layout; on a mismatch LayOutTree rebuilds those records. Enabling registers the canvas with the
 * UiSystem and lays it out at once, and disabling takes it off again.
 */
#include "engine/ui/Canvas.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <cstring>

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) { t.Field("sortOrder", &Canvas::sortOrder); }
OVERTAKE_REGISTER_COMPONENT(Canvas)

namespace {
// Shared by all canvases and only ever counted up, so a canvas that is disabled and enabled again
// moves behind its equals in enable order.
long long g_enableSerial = 0;

void CopySettings(const RectTransform& r, float* out) {
    // Four Vector2 values fill exactly the eight floats of LayoutEntry::settings; adding a setting
    // here means enlarging that array and the one in LayoutHolds.
    const Vector2 v[4] = {r.anchorMin, r.anchorMax, r.pivot, r.sizeDelta};
    std::memcpy(out, v, sizeof v);
}
}  // namespace

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->sceneObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    // A disabled scaler counts as none. ScaleFor never returns less than a small positive floor,
    // so size() can divide by the result.
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas()) {
        if (auto* r = GetComponent<RectTransform>())
            if (Canvas* root = r->canvas()) root->UpdateLayout();
        return;
    }
    // The canvas sits at the screen centre with one canvas unit = scaleFactor pixels.
    float s = scaleFactor();
    Transform& t = transform();
    Vector3 centre{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.0f};
    Vector3 scale{s, s, s};
    if (Transform* parent = t.parent()) {
        Vector3 ps = parent->lossyScale();
        auto safe = [](float v) { return Mathf::Abs(v) > 1e-6f ? v : 1.0f; };
        // Divides out the parent's scale so the world scale comes out as s: with s = 2 under a
        // parent scaled by 4, the local scale is 0.5. A parent axis near zero is treated as 1 to
        // avoid dividing by it.
        scale = {s / safe(ps.x), s / safe(ps.y), s / safe(ps.z)};
        if (t.position() != centre) t.SetPosition(centre);
        if (t.rotation() != Quaternion::Identity()) t.SetRotation(Quaternion::Identity());
    } else {
        if (t.localPosition() != centre) t.SetLocalPosition(centre);
        if (t.localRotation() != Quaternion::Identity()) t.SetLocalRotation(Quaternion::Identity());
    }
    if (t.localScale() != scale) t.SetLocalScale(scale);
    // Read after the placement above, so the canvas version already includes the moves made by
    // this call.
    const LayoutInputs inputs{Screen::width(), Screen::height(), s, Transform::HierarchyRevision(),
                              RectTransform::Revision(), t.Version(), t.children().size()};
    if (laidOut_ && LayoutHolds(inputs)) return;
    layout_.clear();
    Vector2 area = size();
    // The rectangle is centred on the canvas origin: an area of 800 x 600 gives x -400, y -300.
    LayOutTree(t, {-area.x * 0.5f, -area.y * 0.5f, area.x, area.y});
    layoutInputs_ = inputs;
    laidOut_ = true;
}

void Canvas::LayOutTree(const Transform& t, const Rect& rect) {
    // Top down: each element gets its parent's rectangle handed in, so nothing walks up the chain.
    for (Transform* child : t.children()) {
        Rect own;
        auto* r = child->sceneObject().GetComponent<RectTransform>();
        if (r) {
            own = r->Sync(rect);
        } else {  // a plain object takes its parent's rectangle
            Vector3 lp = child->localPosition();
            // The same rectangle seen from the child's origin: with x = -400 and the child at 100,
            // it becomes -500.
            own = {rect.x - lp.x, rect.y - lp.y, rect.width, rect.height};
        }
        // The version is read after Sync so that changes Sync makes do not look like later edits.
        // The reference is valid only until the recursion below, which may grow the vector and
        // move its entries.
        LayoutEntry& e = layout_.emplace_back(LayoutEntry{child, r, child->OwnVersion(), child->children().size(), {}});
        if (r) CopySettings(*r, e.settings);
        LayOutTree(*child, own);
    }
}

bool Canvas::LayoutHolds(const LayoutInputs& inputs) const {
    // The revisions come first: while they hold, every recorded transform and rect is alive.
    if (!(inputs == layoutInputs_)) return false;
    for (const LayoutEntry& e : layout_) {
        if (e.transform->OwnVersion() != e.version || e.transform->children().size() != e.childCount) return false;
        if (e.rect) {
            float settings[8];
            CopySettings(*e.rect, settings);
            if (std::memcmp(settings, e.settings, sizeof settings) != 0) return false;
        }
    }
    return true;
}

void Canvas::OnEnable() {
    enableSerial_ = ++g_enableSerial;
    if (World* w = sceneObject().world())
        if (UiSystem* ui = w->GetSystem<UiSystem>()) ui->AddCanvas(*this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    if (World* w = sceneObject().world())
        if (UiSystem* ui = w->GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
