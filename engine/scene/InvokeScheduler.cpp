/*
 * Keeps delayed method calls in one unsorted list. Add looks the method up by name before
 * appending, and Fire looks it up again when the call is due. Each round of Fire scans for the
 * earliest due entry, and flagged entries are swept out once none is left.
 */
#include "engine/scene/InvokeScheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <algorithm>

namespace engine {

void InvokeScheduler::Add(Component& owner, const std::string& method, double now, float delay, float period) {
    if (!owner.Type().FindMessage(method)) {
        Log::Error("Invoke: ", owner.Type().name, " has no method ", method, " (on ", owner.sceneObject().Path(), ")");
        return;
    }
    if (!owner.sceneObject().activeInHierarchy()) return;
    invokes_.push_back({Ref<Component>(&owner), &owner, method, now + std::max(0.0f, delay), period, false});
}

void InvokeScheduler::Cancel(const Component& owner, const std::string* method) {
    for (auto& inv : invokes_)
        if (inv.ownerKey == &owner && (!method || inv.method == *method)) inv.cancelled = true;
}

// Matches the stored address, not the weak reference, so it still works once an owner is marked
// dead.
void InvokeScheduler::CancelOwnedBy(const PointerSet<const void*>& owners) {
    for (auto& inv : invokes_)
        if (owners.contains(inv.ownerKey)) inv.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Component& owner, const std::string& method) const {
    for (auto& inv : invokes_)
        if (inv.ownerKey == &owner && inv.method == method && !inv.cancelled) return true;
    return false;
}

void InvokeScheduler::Fire(double now) {
    // Fire due calls in time order; repeating calls may fire several times in a long frame.
    for (;;) {
        Pending* next = nullptr;
        for (auto& inv : invokes_)
            if (!inv.cancelled && inv.when <= now + 1e-9 && (!next || inv.when < next->when)) next = &inv;
        if (!next) break;
        Component* c = next->owner.Get();
        // Copied because the called method may add calls, which can move the list and leave next
        // dangling.
        std::string method = next->method;
        if (!c) {
            next->cancelled = true;
            continue;
        }
        // Rescheduled before the call, so a cancel from inside it sticks. With period 0.5, a call
        // due at 1.0 and now at 2.1, it fires for 1.0, 1.5 and 2.0, then waits at 2.5.
        if (next->period > 0.0f)
            next->when += next->period;
        else
            next->cancelled = true;
        if (const MessageHandler* h = c->Type().FindMessage(method)) h->call(*c, Value());
    }
    std::erase_if(invokes_, [](const Pending& i) { return i.cancelled; });
}

}  // namespace engine
