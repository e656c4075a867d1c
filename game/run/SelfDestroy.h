#pragma once
// SelfDestroy: removes its scene object 1 second (scaled game time) after the component is
// first enabled. Used on the floating "Taken Points" label.

#include "engine/scene/Component.h"

class SelfDestroy : public engine::Component {
    OVERTAKE_COMPONENT(SelfDestroy)
public:
    void Start() override;

private:
    engine::Sequence DestroyAfterDelay();
};
