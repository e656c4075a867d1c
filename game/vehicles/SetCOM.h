#pragma once
// SetCOM: when first enabled, puts the body's centre of mass at the `COM` marker (its local
// position times the own local scale, component by component).

#include "engine/scene/Component.h"

class SetCOM : public engine::Component {
    OVERTAKE_COMPONENT(SetCOM)
public:
    engine::Ref<engine::Transform> COM;  ///< the centre-of-mass marker (setting)

    void Start() override;
};
