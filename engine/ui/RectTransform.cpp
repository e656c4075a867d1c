/*
 * Places a UI element by writing its layout into the transform, and takes positions set there by
 * other code back as offsets. Rectangles come from walking up the parents until a root canvas
 * gives its size. Sync turns the parent's rectangle into an anchor reference point and settles
 * whether the data, the transform or a resize decides the position. It compares against the
 * reference and parent kept from the previous Sync, so the anchoredPosition getter and setter both
 * sync first.
 */
#include "engine/ui/RectTransform.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
}
OVERTAKE_REGISTER_COMPONENT(RectTransform)

namespace {
// Shared by all elements and only ever raised, so an unchanged value means none was made or
// destroyed in between.
uint64_t g_revision = 0;
}  // namespace

RectTransform::RectTransform() { ++g_revision; }
RectTransform::~RectTransform() { ++g_revision; }
uint64_t RectTransform::Revision() { return g_revision; }
void RectTransform::OnDestroy() { ++g_revision; }

// Recurses up the hierarchy together with rect(). A plain object moves its parent's rectangle into
// its own space by subtracting its position: parent x -400 and local x 50 give -450. Its rotation
// and scale don't enter.
Rect RectTransform::LocalRectOf(const Transform& t) {
    const SceneObject& o = t.sceneObject();
    if (auto* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) {
        Vector2 s = c->size();
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    if (auto* r = o.GetComponent<RectTransform>()) return r->rect();
    if (const Transform* parent = t.parent()) {
        Rect p = LocalRectOf(*parent);
        Vector3 lp = t.localPosition();
        return {p.x - lp.x, p.y - lp.y, p.width, p.height};
    }
    return {};  // not under a canvas
}

Rect RectTransform::rect() const {
    const Transform* parent = transform().parent();
    return RectIn(parent ? LocalRectOf(*parent) : Rect{});
}

// A parent 800 wide with anchors 0 to 1 and sizeDelta -20 gives a width of 780; at pivot 0.5, x is
// -390.
Rect RectTransform::RectIn(const Rect& p) const {
    Vector2 size{p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                 p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Transform* parent = transform().parent();
    return AnchorReferenceIn(parent ? LocalRectOf(*parent) : Rect{});
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& p) const {
    Vector2 f{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {p.x + p.width * f.x, p.y + p.height * f.y};
}

void RectTransform::Awake() {
    awake_ = true;
    awakeLocal_ = transform().localPosition();
}

void RectTransform::Sync() {
    const Transform* parent = transform().parent();
    Sync(parent ? LocalRectOf(*parent) : Rect{});
}

Rect RectTransform::Sync(const Rect& parentRect) {
    Vector2 reference = AnchorReferenceIn(parentRect);
    Transform& t = transform();
    Vector3 local = t.localPosition();
    Vector3 wanted = local;
    if (!synced_) {
        // First layout: the data's anchoredPosition, unless code placed the transform since waking.
        Vector2 anchored = anchoredPosition_;
        // Only x and y count as a placement; a changed z alone leaves the data in charge.
        if (awake_ && (local.x != awakeLocal_.x || local.y != awakeLocal_.y))
            anchored = {local.x - reference.x, local.y - reference.y};
        wanted = {reference.x + anchored.x, reference.y + anchored.y, local.z};
        synced_ = true;
    } else if (t.parent() != syncedParent_) {
        // Re-parented: whoever moved it chose the place (SetParent keeps or sets it).
    } else if (reference != reference_) {
        // The parent changed size: keep the offset from the anchors.
        wanted = {local.x + reference.x - reference_.x, local.y + reference.y - reference_.y, local.z};
    }
    if (wanted != local) t.SetLocalPosition(wanted);
    reference_ = reference;
    syncedParent_ = t.parent();
    // Derived from the transform, so a move made by code since the last Sync becomes the new
    // offset. When a resize shifts the reference from 400 to 500, local 380 becomes 480 and the
    // offset stays -20.
    anchoredPosition_ = {wanted.x - reference.x, wanted.y - reference.y};
    return RectIn(parentRect);
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Brings reference_ up to date and gets the first layout over with, which would otherwise
    // still choose a position later.
    Sync();
    Vector3 local = transform().localPosition();
    Vector3 wanted{reference_.x + position.x, reference_.y + position.y, local.z};
    if (wanted != local) transform().SetLocalPosition(wanted);
    anchoredPosition_ = position;
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return c;
    return nullptr;
}

Rect RectTransform::screenRect() {
    // The corners below go through the transforms, so the whole canvas is laid out first to put
    // the ancestors in place too.
    if (Canvas* c = canvas()) c->UpdateLayout();
    else Sync();
    Rect r = rect();
    const Transform& t = transform();
    Vector3 corners[4] = {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.XMax(), r.y, 0}),
                          t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.x, r.YMax(), 0})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = Mathf::Min(minX, c.x);
        maxX = Mathf::Max(maxX, c.x);
        minY = Mathf::Min(minY, c.y);
        maxY = Mathf::Max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
