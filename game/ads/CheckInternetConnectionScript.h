#pragma once
// CheckInternetConnectionScript: the internet check every ad caller applies first. A plain
// query of the platform's reachability each time (no caching).

#include "engine/scene/Component.h"

class CheckInternetConnectionScript : public engine::Component {
    OVERTAKE_COMPONENT(CheckInternetConnectionScript)
public:
    static bool isInternetConnected();
};
