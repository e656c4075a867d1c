#pragma once
// ArenaDifficultyButton (on each of the front end's EASY / NORMAL / HARD buttons): chooses the
// arena opponents' level. A click saves `level` as "ArenaDifficulty"; every frame the button
// shows whether its level is the saved one (AIDifficulty::Saved: normal when none is saved)
// by its Image's colour.

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class ArenaDifficultyButton : public engine::Component {
    OVERTAKE_COMPONENT(ArenaDifficultyButton)
public:
    // Settings.
    int level = 1;                                          ///< AIDifficulty level, 0..2
    engine::Color chosenColor{0.94f, 0.71f, 0.16f, 1.0f};   ///< the Image while its level is saved
    engine::Color otherColor{0.35f, 0.4f, 0.48f, 1.0f};     ///< the Image otherwise

    void OnClick();
    void Update() override;
};
