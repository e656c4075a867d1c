#pragma once
// NetBAdsShow: a button hook kept for the scene data; ShowAds does nothing.

#include "engine/scene/Component.h"

class NetBAdsShow : public engine::Component {
    OVERTAKE_COMPONENT(NetBAdsShow)
public:
    void ShowAds() {}
};
