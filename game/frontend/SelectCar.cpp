/*
 * Passes the car index held by Showroom to MenuHandlerMainMenu. Both are looked up at each call,
 * so no pointer is kept between clicks, and if either is absent the choice stays unchanged and an
 * error is logged.
 */
#include "game/frontend/SelectCar.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/frontend/MenuHandlerMainMenu.h"
#include "game/frontend/Showroom.h"

void SelectCar::SelectedCar() {
    MenuHandlerMainMenu* menu = MenuHandlerMainMenu::Instance();
    Showroom* room = Showroom::Instance();
    if (!menu || !room) {
        engine::Log::Error("SelectCar on ", sceneObject().Path(), ": the scene needs a MenuHandlerMainMenu and a Showroom");
        return;
    }
    menu->SelectCar(room->carIndex);
}

void SelectCar::Reflect(engine::TypeBuilder<SelectCar>& t) { t.Message("SelectedCar", &SelectCar::SelectedCar); }

OVERTAKE_REGISTER_COMPONENT(SelectCar)
