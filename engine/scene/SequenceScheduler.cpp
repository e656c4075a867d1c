#include "engine/scene/SequenceScheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <exception>

namespace engine {

struct SequenceScheduler::Running {
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    std::string name;
    std::vector<Sequence::Handle> stack;  ///< outermost first; the last one is waiting
    bool running = false;                 ///< inside resume(): destroying must wait
    bool stopped = false;

    ~Running() {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
    }
};

SequenceScheduler::SequenceScheduler() = default;
SequenceScheduler::~SequenceScheduler() = default;

void SequenceScheduler::Start(Component& owner, const std::string& name, Sequence sequence) {
    auto s = std::make_unique<Running>();
    s->owner = &owner;
    s->ownerKey = &owner;
    s->name = name;
    s->stack.push_back(sequence.Release());
    Running& ref = *s;
    sequences_.push_back(std::move(s));
    Drive(ref);  // runs to its first wait, now
}

void SequenceScheduler::Drive(Running& s) {
    // Resume the innermost coroutine; finished children hand control back to their parent.
    while (!s.stack.empty() && !s.stopped) {
        Sequence::Handle h = s.stack.back();
        auto& p = h.promise();
        p.waitKind = WaitKind::None;
        s.running = true;
        h.resume();
        s.running = false;
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                Log::Error("Sequence ", s.name, " failed: ", e.what());
            } catch (...) {
                Log::Error("Sequence ", s.name, " failed");
            }
            s.stopped = true;
            return;
        }
        if (h.done()) {
            h.destroy();
            s.stack.pop_back();
            continue;  // the parent resumes at once
        }
        if (p.waitKind == WaitKind::Child) {
            s.stack.push_back(p.child);
            p.child = {};
            continue;  // the child runs to its first wait
        }
        return;  // waiting
    }
}

void SequenceScheduler::Resume(WaitKind phase, const TimeState& time, long long physicsSteps) {
    const size_t n = sequences_.size();  // sequences started while resuming wait for the next pass
    for (size_t i = 0; i < n; ++i) {
        Running& s = *sequences_[i];
        if (s.stopped || s.stack.empty()) continue;
        if (!s.owner) {
            s.stopped = true;
            continue;
        }
        auto& p = s.stack.back().promise();
        bool ready = false;
        switch (p.waitKind) {
            case WaitKind::ScaledSeconds: ready = phase == WaitKind::ScaledSeconds && time.time + 1e-9 >= p.waitUntil; break;
            case WaitKind::RealSeconds: ready = phase == WaitKind::ScaledSeconds && time.unscaledTime + 1e-9 >= p.waitUntil; break;
            case WaitKind::NextFrame: ready = phase == WaitKind::ScaledSeconds && time.frameCount > p.waitFrame; break;
            case WaitKind::Until: ready = phase == WaitKind::ScaledSeconds && p.predicate && p.predicate(); break;
            case WaitKind::EndOfFrame: ready = phase == WaitKind::EndOfFrame; break;
            case WaitKind::NextPhysicsStep: ready = phase == WaitKind::NextPhysicsStep && physicsSteps > p.waitStep; break;
            default: break;
        }
        if (ready) Drive(s);
    }
    std::erase_if(sequences_, [](const std::unique_ptr<Running>& s) { return !s->running && (s->stopped || s->stack.empty()); });
}

void SequenceScheduler::Stop(const Component& owner, const std::string* name) {
    for (auto& s : sequences_) {
        if (s->ownerKey != &owner || (name && s->name != *name)) continue;
        s->stopped = true;
    }
    // Entries are only flagged here (this may run inside a resume pass); stopped sequences
    // never resume and are freed at the end of the next pass.
}

void SequenceScheduler::StopOwnedBy(const PointerSet<const void*>& owners) {
    for (auto& s : sequences_)
        if (owners.contains(s->ownerKey)) s->stopped = true;
}

bool SequenceScheduler::IsRunning(const Component& owner, const std::string& name) const {
    for (auto& s : sequences_)
        if (s->ownerKey == &owner && s->name == name && !s->stopped && !s->stack.empty()) return true;
    return false;
}

void SequenceScheduler::Clear() {
    for (auto& s : sequences_) s->stopped = true;
    sequences_.clear();
}

}  // namespace engine
