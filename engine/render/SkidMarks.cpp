/*
 * Turns single ground contacts into the edges of tyre strips. AddSkidMark fills one slot of the
 * ring and links it to the caller's previous slot by index and serial; HasSegment later compares
 * that serial to tell whether the link still holds. Disabling only takes the component off the
 * render system's list, so its marks remain until Clear or reuse. Adding or clearing marks raises
 * version_.
 */
#include "engine/render/SkidMarks.h"

#include "engine/data/Reflect.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SkidMarks::Reflect(TypeBuilder<SkidMarks>& t) {
    t.Field("maxMarks", &SkidMarks::maxMarks);
    t.Field("markWidth", &SkidMarks::markWidth);
    t.Field("groundOffset", &SkidMarks::groundOffset);
    t.Field("minDistance", &SkidMarks::minDistance);
    t.Field("maxSegmentLength", &SkidMarks::maxSegmentLength);
    t.Field("color", &SkidMarks::color);
}
OVERTAKE_REGISTER_COMPONENT(SkidMarks)

void SkidMarks::Awake() { EnsureBuffer(); }

void SkidMarks::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Add(this);
}

void SkidMarks::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Remove(this);
}

// Sizes the ring once, to at least 1, so the modulo in AddSkidMark cannot divide by zero.
// AddSkidMark calls it too, so marks may be added before Awake has run.
void SkidMarks::EnsureBuffer() {
    if (marks_.empty()) marks_.resize(static_cast<size_t>(Mathf::Max(1, maxMarks)));
}

const SkidMarks::Mark* SkidMarks::GetMark(int index) const {
    if (index < 0 || index >= capacity() || marks_[static_cast<size_t>(index)].serial == 0) return nullptr;
    return &marks_[static_cast<size_t>(index)];
}

// With capacity 3, the mark of serial 4 takes the slot of serial 1; the mark whose lastSerial is 1
// then finds 4 there and has no segment.
bool SkidMarks::HasSegment(int index) const {
    const Mark* m = GetMark(index);
    if (!m || m->lastIndex < 0) return false;
    const Mark* last = GetMark(m->lastIndex);
    return last && last->serial == m->lastSerial;
}

int SkidMarks::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex) {
    EnsureBuffer();
    // Written as a negated test so that NaN is turned away too.
    if (!(intensity > 0.0f)) return -1;
    intensity = Mathf::Min(intensity, 1.0f);
    normal = normal.SqrMagnitude() > 1e-8f ? normal.Normalized() : Vector3::Up();
    Vector3 raised = pos + normal * groundOffset;

    const Mark* last = GetMark(lastIndex);
    if (last) {
        float d = Vector3::Distance(raised, last->position);
        if (d < minDistance) return lastIndex;
        // Too long a jump drops only the link: the mark is still added, as a strip start.
        if (d > maxSegmentLength) last = nullptr;
    }

    const int slot = next_;
    next_ = (next_ + 1) % capacity();
    if (count_ < capacity()) ++count_;
    Mark& m = marks_[static_cast<size_t>(slot)];
    // The slot may hold the previous mark itself (capacity 1): read it before overwriting.
    Mark previous = last ? *last : Mark{};
    m = Mark{};
    m.position = raised;
    m.normal = normal;
    m.intensity = intensity;
    m.serial = nextSerial_++;
    m.left = m.right = raised;
    // At capacity 1 the new mark has replaced its predecessor, so there is nothing left to join.
    if (last && lastIndex != slot) {
        // Square to both travel and normal, half the width each way: 0.275 gives 0.1375 per side.
        Vector3 side = Vector3::Cross(raised - previous.position, normal).Normalized() * (markWidth * 0.5f);
        m.left = raised + side;
        m.right = raised - side;
        m.lastIndex = lastIndex;
        m.lastSerial = previous.serial;
        Mark& prev = marks_[static_cast<size_t>(lastIndex)];
        // Also true when the mark before prev has been overwritten, even by the slot just filled;
        // prev then begins the strip.
        if (prev.lastIndex < 0 || !HasSegment(lastIndex)) {
            // A strip start takes its edges from the first segment's direction.
            prev.left = previous.position + side;
            prev.right = previous.position - side;
        }
    }
    ++version_;
    return slot;
}

void SkidMarks::Clear() {
    for (Mark& m : marks_) m = Mark{};
    next_ = 0;
    count_ = 0;
    ++version_;
}

}  // namespace engine
