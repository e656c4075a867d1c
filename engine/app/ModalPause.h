#pragma once
// ModalPause: owns the pause that a modal overlay puts on the game beneath it (a full-screen
// ad, a system dialog, the browser's "turn your phone" notice). Overlays push an entry when
// they come up and pop it when they go, in any order; while at least one entry is in place:
//
//  - scaled time is held at 0 (Time::Hold): physics, scaled waits and timed sequences stand
//    still, and a scale set meanwhile (a pause menu, a scene loaded under the overlay) is the
//    one the game returns to;
//  - every sound that does not ignore the listener pause is frozen (AudioListener::pause);
//  - the fingers already down are cancelled, so a held pedal lets go; new touches land on the
//    overlay, which covers the screen.
//
// When the last entry goes, the time scale is the one the game had (or set meanwhile) and the
// listener pause what it was before the first entry. One per world; entries die with it.

#include "engine/scene/World.h"

#include <string>
#include <vector>

namespace engine {

class ModalPause : public WorldSystem {
public:
    /// The pause of the current world; added to a world that has none.
    static ModalPause& Current();

    /// Puts an entry in place; `reason` names the overlay (diagnostics). Returns its id (> 0).
    int Push(const std::string& reason);
    /// Removes an entry by id; an unknown id (0, already popped) does nothing.
    void Pop(int id);
    /// Pushes while `up` and no entry is held in `id`, pops while not `up` and one is.
    void Track(bool up, int& id, const std::string& reason);

    bool paused() const { return !entries_.empty(); }
    /// The reasons of the entries in place, oldest first.
    std::vector<std::string> reasons() const;

    void OnAttach(World& world) override { world_ = &world; }

private:
    struct Entry {
        int id;
        std::string reason;
    };
    void Begin();
    void End();

    World* world_ = nullptr;
    std::vector<Entry> entries_;
    int nextId_ = 1;
    bool listenerPauseBefore_ = false;
};

}  // namespace engine
