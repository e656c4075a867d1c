#pragma once
// VersionShowScript: when first enabled, the text on its own object becomes "V" + version.

#include "engine/scene/Component.h"

#include <string>

class VersionShowScript : public engine::Component {
    OVERTAKE_COMPONENT(VersionShowScript)
public:
    std::string version;  ///< (setting)

    void Start() override;
};
