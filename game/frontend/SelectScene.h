#pragma once
// SelectScene: on a stage button; OnClick stores the button's scene name as the chosen scene
// through the main menu ("SceneIndex").

#include "engine/scene/Component.h"

#include <string>

class SelectScene : public engine::Component {
    OVERTAKE_COMPONENT(SelectScene)
public:
    std::string sceneName = "Scene Name";  ///< the gameplay scene this button opens (setting)

    void OnClick();
};
