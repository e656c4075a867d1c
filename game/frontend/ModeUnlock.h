#pragma once
// ModeUnlock: the unlock button of a locked game mode. Unlock() pays the price from
// "PlayerCoins" and opens the mode through LevelHandler.Purchase; with too few coins the notice
// says how many are missing and nothing changes.

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class ModeUnlock : public engine::Component {
    OVERTAKE_COMPONENT(ModeUnlock)
public:
    int modeIndex = 2;                  ///< the LevelHandler mode it opens (setting)
    int price = 0;                      ///< coins (setting)
    engine::Ref<engine::Text> notice;   ///< where a shortfall is explained (setting, optional)

    void Unlock();
};
