#pragma once
// SelectCar: on the showroom's select button; SelectedCar stores the car on show as the chosen
// vehicle through the main menu ("CarIndex").

#include "engine/scene/Component.h"

class SelectCar : public engine::Component {
    OVERTAKE_COMPONENT(SelectCar)
public:
    void SelectedCar();
};
