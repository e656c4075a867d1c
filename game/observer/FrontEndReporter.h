#pragma once
// FrontEndReporter: reports what the front end keeps in the settings store to the headless
// run's summary, a line whenever its value changes (lines stay in the summary after the menu
// has handed over to a gameplay scene):
//   "coins when the menu opened"   the balance the coin label showed first
//   "coins"          the saved balance "PlayerCoins"
//   "owned cars"     indices of the owned cars ("OwnedCarIndex" + index present), e.g. "0, 1"
//   "chosen car"     "CarIndex"
//   "chosen scene"   "SceneIndex"

#include "engine/scene/Component.h"

#include <string>

class FrontEndReporter : public engine::Component {
    OVERTAKE_COMPONENT(FrontEndReporter)
public:
    /// The owned car indices as the summary shows them.
    static std::string OwnedCars();

    void LateUpdate() override;

private:
    void ReportChanged(const char* key, const std::string& value, std::string& shown);

    // Run-time state: what was reported last.
    std::string coins_, owned_, car_, scene_;
    bool opened_ = false;
};
