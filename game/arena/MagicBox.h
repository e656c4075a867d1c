#pragma once
// MagicBox: the arena's reward box. "AnimateBox" (sent by the player run's win sequence)
// raises its platform: the animator on `platform` gets "PlatformEngaged" = true. When the
// player drives into the box the player run draws the bonus and calls DisplayScore with the
// run's new coin total: the no-prize display goes, the prize display comes up with the figure.

#include "engine/scene/Component.h"

class MagicBox : public engine::Component {
    OVERTAKE_COMPONENT(MagicBox)
public:
    engine::Ref<engine::SceneObject> platform;    ///< carries the animator that raises the box (setting)
    engine::Ref<engine::SceneObject> winLabel;    ///< the prize display, may hold a DisplayTotal (setting)
    engine::Ref<engine::SceneObject> looseLabel;  ///< the no-prize display (setting)

    void AnimateBox();
    /// Hides looseLabel and shows winLabel whatever the score; its DisplayTotal, if any, shows score.
    void DisplayScore(int score);
};
