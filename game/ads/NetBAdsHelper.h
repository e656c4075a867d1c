#pragma once
// NetBAdsHelper: network B settings kept for the scene data; it does nothing
// (NetBAddInstertialCall starts the network from the facade's records).

#include "engine/scene/Component.h"

#include <string>

class NetBAdsHelper : public engine::Component {
    OVERTAKE_COMPONENT(NetBAdsHelper)
public:
    std::string gameId;
    bool enableTestMode = true;
};
