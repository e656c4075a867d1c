#pragma once
// HideWhereQuitIsNotPossible: on a quit button; hides it where the game cannot close itself
// (the browser, where quitting would leave a black page in the tab).

#include "engine/scene/Component.h"

class HideWhereQuitIsNotPossible : public engine::Component {
    OVERTAKE_COMPONENT(HideWhereQuitIsNotPossible)
public:
    void Awake() override;
};
