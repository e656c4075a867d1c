#pragma once
// NewBehaviourScript: a single rate-us button drawn with the immediate-mode GUI in the
// 2048 x 1536 reference layout; a press opens the game's store page (a setting) through the
// platform's web-link opener.

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/GUIStyle.h"

#include <string>

class NewBehaviourScript : public engine::Component {
    OVERTAKE_COMPONENT(NewBehaviourScript)
public:
    engine::GUIStyle rateus;          ///< the button's look (setting)
    float originalWidth = 2048.0f;    ///< reference resolution (settings)
    float originalHeight = 1536.0f;
    std::string rateURL;              ///< the store page (setting)

    engine::Vector3 currentScale() const { return scale; }

    void OnGUI() override;

private:
    engine::Vector3 scale{1, 1, 1};  ///< the GUI scale of the last pass
};
