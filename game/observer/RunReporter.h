#pragma once
// RunReporter: reports the player run to the headless run's summary (the last report of a key
// wins, so the summary shows the end of the run):
//   "run coins"       coins of the run (PlayerHandler.totalCoins)
//   "energy"          energy left, 0..100
//   "near misses"     near misses scored
//   "distance"        the run's distance as the HUD shows it (" KM"), and in whole metres
//   "run"             "running", or "ended" once the end sequence started
//   "banked coins"    the saved balance "PlayerCoins"
//   "best distance"   the saved best distance "BestDistance" (" KM")
// It finds the run on the object tagged "Player" and reports nothing while there is none. A line
// is written when its value changes (the distance when the metre or the HUD's figure changes).

#include "engine/scene/Component.h"

class PlayerHandler;

class RunReporter : public engine::Component {
    OVERTAKE_COMPONENT(RunReporter)
public:
    void LateUpdate() override;

private:
    // Run-time state.
    struct Shown {
        int coins = 0;
        long long energyHundredths = 0;
        int nearMisses = 0;
        long long metres = 0;
        float kilometres = 0.0f;  ///< as the HUD shows them
        bool ended = false;
        int banked = 0;
        float best = 0.0f;
    };
    engine::Ref<PlayerHandler> run_;
    Shown shown_;
    bool reported_ = false;
};
