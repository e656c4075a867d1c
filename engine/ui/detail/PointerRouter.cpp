/*
 * Tracks each pointer from press to release and sends its events to the object the press hit, even
 * when it moves off that object. Down picks the target by raycast, Move and Up reuse it, and Up
 * adds a click if the pointer is still over it. Releases also queue up until TakeReleases hands
 * them to the GUI pass. Handlers may press or release pointers themselves, so state is updated or
 * copied before they are called.
 */
#include "engine/ui/detail/PointerRouter.h"

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine::ui_detail {

namespace {

/// Calls every enabled handler of the target; a handler may destroy or deactivate others.
template <typename F>
void Dispatch(SceneObject* target, F call) {
    if (!target) return;
    // The handlers are gathered before the first call, then each is looked up again just before
    // its turn.
    std::vector<Ref<PointerHandler>> handlers;
    for (PointerHandler* h : target->GetComponents<PointerHandler>()) handlers.emplace_back(h);
    for (Ref<PointerHandler>& h : handlers)
        if (PointerHandler* p = h.Get(); p && p->isActiveAndEnabled()) call(*p);
}

}  // namespace

// The result points into pointers_ and goes stale once a pointer is added or erased.
const PointerRouter::State* PointerRouter::Find(int id) const {
    for (const State& s : pointers_)
        if (s.id == id) return &s;
    return nullptr;
}

PointerRouter::State* PointerRouter::Find(int id) {
    for (State& s : pointers_)
        if (s.id == id) return &s;
    return nullptr;
}

SceneObject* PointerRouter::PressTarget(int id) const {
    const State* s = Find(id);
    return s ? s->target.Get() : nullptr;
}

void PointerRouter::Down(int id, Vector2 position) {
    if (Find(id)) Cancel(id);  // a press we never saw end
    State s;
    s.id = id;
    s.position = s.pressPosition = position;
    // A press that hits nothing is still stored, with a null target, because the GUI pass needs to
    // see it.
    s.target = ui_.Raycast(position);
    pointers_.push_back(s);
    PointerEvent e{id, position, position, {0, 0}, s.target.Get()};
    Dispatch(s.target.Get(), [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void PointerRouter::Move(int id, Vector2 position) {
    State* s = Find(id);
    if (!s) {
        Down(id, position);  // first seen already moving
        return;
    }
    Vector2 delta = position - s->position;
    // A pointer that stays put sends no drag event.
    if (delta == Vector2{}) return;
    s->position = position;
    State held = *s;  // callbacks may press or release pointers
    PointerEvent e{id, position, held.pressPosition, delta, held.target.Get()};
    Dispatch(held.target.Get(), [&](PointerHandler& h) { h.OnPointerDrag(e); });
}

void PointerRouter::Up(int id, Vector2 position) {
    State* s = Find(id);
    if (!s) return;
    State held = *s;
    // Erased before any handler runs, so a handler sees the pointer as up and may press the same
    // id again.
    pointers_.erase(pointers_.begin() + (s - pointers_.data()));
    releases_.push_back({held.pressPosition, position});
    SceneObject* target = held.target.Get();
    // The click test uses what is under the pointer at the release, before any handler runs.
    bool overTarget = target && ui_.Raycast(position) == target;
    // The delta covers the last step only, from the previous known position to the release point.
    PointerEvent e{id, position, held.pressPosition, position - held.position, target};
    Dispatch(target, [&](PointerHandler& h) { h.OnPointerUp(e); });
    // The target is fetched again, since OnPointerUp may have destroyed it.
    if (overTarget) Dispatch(held.target.Get(), [&](PointerHandler& h) { h.OnPointerClick(e); });
}

// Nothing is added to releases_, so the GUI pass sees no press; handlers get the last known
// position with a zero delta.
void PointerRouter::Cancel(int id) {
    State* s = Find(id);
    if (!s) return;
    State held = *s;
    pointers_.erase(pointers_.begin() + (s - pointers_.data()));
    PointerEvent e{id, held.position, held.pressPosition, {0, 0}, held.target.Get()};
    Dispatch(held.target.Get(), [&](PointerHandler& h) { h.OnPointerUp(e); });
}

std::vector<GuiPointer> PointerRouter::Held(float screenHeight) const {
    std::vector<GuiPointer> out;
    for (const State& s : pointers_)
        out.push_back({{s.pressPosition.x, screenHeight - s.pressPosition.y}, {s.position.x, screenHeight - s.position.y}});
    return out;
}

std::vector<GuiPointer> PointerRouter::TakeReleases(float screenHeight) {
    std::vector<GuiPointer> out;
    for (const GuiPointer& r : releases_)
        out.push_back({{r.press.x, screenHeight - r.press.y}, {r.position.x, screenHeight - r.position.y}});
    // Cleared once copied, so one release cannot trigger a control in two passes.
    releases_.clear();
    return out;
}

}  // namespace engine::ui_detail
