#pragma once
// ButtonSkip: on the arena's skip button beside its click binding to ArenaHandler.SkipIntro;
// the click also hides the button (its own object).

#include "engine/scene/Component.h"

class ButtonSkip : public engine::Component {
    OVERTAKE_COMPONENT(ButtonSkip)
public:
    void OnClick();
};
