#pragma once
// PurchaseQuestion: the showroom's "buy this car?" dialog (on the dialog's object). Ask() words
// the question with the car on show and its price, then shows the dialog; its YES button buys
// (ShowroomHandler.BuyVehicle), so nothing is spent by a single stray tap on BUY.

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class PurchaseQuestion : public engine::Component {
    OVERTAKE_COMPONENT(PurchaseQuestion)
public:
    engine::Ref<engine::Text> question;  ///< the dialog's text (setting)

    void Ask();
};
