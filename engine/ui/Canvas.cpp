/*
 * Fits a root canvas to the screen and lays out the elements below it. UpdateLayout sets the
 * canvas transform first and then hands rectangles down the tree, while a nested canvas passes the
 * call to its root. Enabling registers the canvas with the UI system and lays it out at once.
 */
#include "engine/ui/Canvas.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) { t.Field("sortOrder", &Canvas::sortOrder); }
OVERTAKE_REGISTER_COMPONENT(Canvas)

namespace {
long long g_enableSerial = 0;

/// Lays out the elements below `t`, whose own rectangle is `rect` (top down: each element
/// gets its parent's rectangle handed in, so nothing walks up the chain).
void SyncTree(Transform& t, const Rect& rect) {
    for (Transform* child : t.children()) {
        Rect own;
        if (auto* r = child->sceneObject().GetComponent<RectTransform>()) {
            own = r->Sync(rect);
        } else {  // a plain object takes its parent's rectangle
            Vector3 lp = child->localPosition();
            // The same area seen from the child's origin: a parent rectangle starting at x -400
            // starts at -500 for a child at x 100.
            own = {rect.x - lp.x, rect.y - lp.y, rect.width, rect.height};
        }
        SyncTree(*child, own);
    }
}
}  // namespace

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->sceneObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    // A disabled scaler counts as none.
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
        // Divides out the parent's scale so the world scale comes to s: factor 2 under a parent
        // scaled 4 needs a local 0.5. Near-zero parent scales count as 1 to avoid dividing by
        // zero.
        scale = {s / safe(ps.x), s / safe(ps.y), s / safe(ps.z)};
        if (t.position() != centre) t.SetPosition(centre);
        if (t.rotation() != Quaternion::Identity()) t.SetRotation(Quaternion::Identity());
    } else {
        // Set only on a difference, so an unchanged layout leaves the transform untouched.
        if (t.localPosition() != centre) t.SetLocalPosition(centre);
        if (t.localRotation() != Quaternion::Identity()) t.SetLocalRotation(Quaternion::Identity());
    }
    if (t.localScale() != scale) t.SetLocalScale(scale);
    Vector2 area = size();
    // Centred on the origin: 1600 x 900 pixels at factor 2 is an area of 800 x 450 starting at
    // (-400, -225).
    SyncTree(t, {-area.x * 0.5f, -area.y * 0.5f, area.x, area.y});
}

void Canvas::OnEnable() {
    // Taken anew on each enable, so a canvas enabled again sorts as the latest among equal orders.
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
