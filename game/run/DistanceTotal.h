#pragma once
// DistanceTotal (on a text of the results screen): each time the results open, shows the
// run's distance (" KM", see DistanceTravel), records it as "BestDistance" when it beats the
// stored best (strictly), shows the "bestText" badge only then, and writes the best under
// "BestDis".

#include "engine/scene/Component.h"

class DistanceTotal : public engine::Component {
    OVERTAKE_COMPONENT(DistanceTotal)
public:
    void OnEnable() override;
};
