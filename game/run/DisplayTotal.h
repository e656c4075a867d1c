#pragma once
// DisplayTotal: writes a coin figure into a text — the results screen's total (end of a run)
// and the arena's magic-box prize label.

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class DisplayTotal : public engine::Component {
    OVERTAKE_COMPONENT(DisplayTotal)
public:
    /// Shows the decimal text of totalCoins (the text is only written when it changes).
    void Display(int totalCoins);

private:
    engine::Ref<engine::Text> label;  ///< the text written; the own object's text when unset
};
