#pragma once
// LoadSceneByIndex: loads a scene of the build list by index, from a button (Load) or by
// itself `delay` seconds (scaled) after it is first enabled. The plain first scene uses it to
// hand over to the main menu, and the placeholder scenes use it for their way back.

#include "engine/scene/Component.h"

class LoadSceneByIndex : public engine::Component {
    OVERTAKE_COMPONENT(LoadSceneByIndex)
public:
    int buildIndex = 1;    ///< (setting)
    float delay = -1.0f;   ///< seconds after first enabled; negative: only when Load is called (setting)

    void Load();
    void Start() override;
};
