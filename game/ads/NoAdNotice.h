#pragma once
// NoAdNotice: the line "No ad right now, try again in a moment" that tells the player a
// rewarded ad they asked for cannot play (nothing loaded, or the show failed). It sits just
// below the panel it is shown for (a child of it, so it goes when the panel goes) and hides
// itself after a few real seconds, also while the game is frozen.

#include "engine/scene/Component.h"

class NoAdNotice : public engine::Component {
    OVERTAKE_COMPONENT(NoAdNotice)
public:
    static constexpr const char* ObjectName = "NoAdNotice";
    static constexpr const char* Message = "No ad right now, try again in a moment";
    static constexpr float ShownSeconds = 3.0f;  ///< real seconds on screen
    /// Canvas units: 30 is 15 px on a 360 px high screen under a 720-unit canvas.
    static constexpr int FontSize = 30;

    /// Shows the notice below `panel` (made on first use), for ShownSeconds from now.
    static void ShowBelow(engine::SceneObject& panel);

private:
    engine::Sequence HideLater();
};
