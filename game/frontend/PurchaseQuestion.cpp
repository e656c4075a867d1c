/*
 * Fills in and opens the dialog that asks before a car is bought. The car index comes from the
 * Showroom and the price from the ShowroomHandler; if either is absent, the dialog stays as it
 * was.
 */
#include "game/frontend/PurchaseQuestion.h"

#include "engine/data/Reflect.h"
#include "game/frontend/Showroom.h"
#include "game/frontend/ShowroomCarInfo.h"
#include "game/frontend/ShowroomHandler.h"

void PurchaseQuestion::Ask() {
    Showroom* room = Showroom::Instance();
    ShowroomHandler* handler = ShowroomHandler::Instance();
    if (!room || !handler) return;
    const int index = room->carIndex;
    // An index with no entry in the price list is worded with "?" instead of reading past the
    // list's end.
    const bool priced = index >= 0 && index < static_cast<int>(handler->vehiclePrices.size());
    const std::string price = priced ? std::to_string(handler->vehiclePrices[static_cast<size_t>(index)]) : "?";
    if (question) question->SetText("BUY THE " + ShowroomCarInfo::NameOf(index) + " FOR " + price + " COINS?");
    sceneObject().SetActive(true);
}

void PurchaseQuestion::Reflect(engine::TypeBuilder<PurchaseQuestion>& t) {
    t.Field("question", &PurchaseQuestion::question);
    t.Message("Ask", &PurchaseQuestion::Ask);
}

OVERTAKE_REGISTER_COMPONENT(PurchaseQuestion)
