#pragma once
// FlareLayer: on a camera's object, lets that camera draw the flares of the lights it sees.
// Disabling it (the lens-flare option off) hides them; it has no settings.

#include "engine/scene/Component.h"

namespace engine {

class FlareLayer : public Component {
    OVERTAKE_COMPONENT(FlareLayer)
};

}  // namespace engine
