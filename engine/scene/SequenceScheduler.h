#pragma once
// SequenceScheduler: a world's running timed sequences (Sequence coroutines on components)
// and their resume passes. The rules a sequence follows are in Sequence.h.

#include "engine/core/Time.h"
#include "engine/scene/PointerSet.h"
#include "engine/scene/Sequence.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

/// Owns every running sequence (its stack of coroutine frames) and resumes those whose wait
/// is over. Stopping only flags a sequence, so a stop from inside a resume is safe; flagged
/// ones are freed at the end of the next pass.
class SequenceScheduler {
public:
    SequenceScheduler();
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    /// Runs a valid sequence up to its first wait, now; the sequence clock must be current.
    void Start(Component& owner, const std::string& name, Sequence sequence);
    /// One resume pass: ScaledSeconds after the frame ticks (scaled and real seconds, one
    /// frame, predicates), EndOfFrame after the GUI pass, NextPhysicsStep after a step
    /// (physicsSteps is the count of steps done). Sequences started during the pass wait for
    /// the next one.
    void Resume(WaitKind phase, const TimeState& time, long long physicsSteps);
    /// Stops the owner's sequences of that name (every one when name is null).
    void Stop(const Component& owner, const std::string* name);
    /// Stops the sequences of every component in `owners` (a subtree being destroyed).
    void StopOwnedBy(const PointerSet<const void*>& owners);
    bool IsRunning(const Component& owner, const std::string& name) const;
    /// Stops and frees every sequence (the world's teardown; not from inside a pass).
    void Clear();

private:
    struct Running;
    void Drive(Running& s);

    std::vector<std::unique_ptr<Running>> sequences_;
};

}  // namespace engine
