#pragma once
// InvokeScheduler: a world's delayed and repeated calls of components' registered methods
// (Invoke, InvokeRepeating, CancelInvoke).

#include "engine/scene/PointerSet.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace engine {

class Component;

/// Owns the pending calls and fires those that are due, in time order. Cancelling only
/// flags a call, so a cancel from inside a fired call is safe.
class InvokeScheduler {
public:
    /// Calls owner's method `delay` scaled seconds after `now`, then every `period` seconds
    /// when period > 0. Logs an error for a method the owner's type does not register;
    /// ignored while the owner's object is inactive.
    void Add(Component& owner, const std::string& method, double now, float delay, float period);
    /// Cancels the owner's calls of that method (every one when method is null).
    void Cancel(const Component& owner, const std::string* method);
    /// Cancels the calls of every component in `owners` (a subtree being destroyed).
    void CancelOwnedBy(const PointerSet<const void*>& owners);
    bool IsInvoking(const Component& owner, const std::string& method) const;
    /// Fires every call due by `now` (scaled seconds); a repeating call may fire several
    /// times in a long frame.
    void Fire(double now);

private:
    struct Pending {
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        std::string method;
        double when = 0.0;
        float period = -1.0f;
        bool cancelled = false;
    };

    std::vector<Pending> invokes_;
};

}  // namespace engine
