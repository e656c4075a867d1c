#pragma once
// SaveNotice: a line at the top of the screen, over every scene, while the settings store
// cannot write the save (another copy of the game owns it, the file is read-only or failing).
// The player sees that coins won now will not be kept, instead of finding out at the next start.
// A save that works but was started anew (the old one unreadable, kept aside) is told for the
// first kNoticeSeconds.

#include "engine/scene/Component.h"

namespace engine {

class SaveNotice : public Component {
    OVERTAKE_COMPONENT(SaveNotice)
public:
    void OnGUI() override;

    /// Creates the notice object, kept across scene loads; true once it exists.
    static bool Show(World& world);
    /// Whether the store has anything to tell the player.
    static bool Needed();

    static constexpr float kNoticeSeconds = 20.0f;  ///< real seconds a store notice stays up

private:
    float firstShown_ = -1.0f;  ///< real time of the first pass with a notice, -1 before
};

}  // namespace engine
