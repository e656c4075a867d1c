#pragma once
// RunEndReason: says on the results screen why the run ended ("CRASHED INTO A VAN", "OUT OF
// ENERGY", "FELL OFF"), as the run tells its listeners. On an object that is active
// during the run (the HUD's root); the label is the results screen's text.

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/run/RunListener.h"

#include <string>

class RunEndReason : public engine::Component, public RunListener {
    OVERTAKE_COMPONENT(RunEndReason)
public:
    engine::Ref<engine::Text> label;  ///< (setting)

    /// What the results say for an end ("" for a win or an unknown cause).
    static std::string Describe(const RunEnd& end);

    void OnRunEnded(const RunEnd& end) override;
};
