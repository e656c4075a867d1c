/*
 * Maps vehicle indexes to template paths and loads the whole set once, early in the execution
 * order.
 */
#include "game/setup/VehicleList.h"

#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"

using namespace engine;

std::string VehicleList::NameOf(int index) {
    if (index < 0 || index >= VehicleCount) return "";
    return "Car" + std::to_string(index + 1);
}

std::string VehicleList::TemplatePath(int index) { return "PlayerVehicles/" + NameOf(index); }

void VehicleList::Fill() {
    if (filled_) return;
    // Set before loading, so later calls do not retry an index whose template was not found; its
    // element stays empty.
    filled_ = true;
    playerCars.assign(VehicleCount, TemplateRef{});
    for (int i = 0; i < VehicleCount; ++i) playerCars[static_cast<size_t>(i)] = Resources::Load(TemplatePath(i));
}

void VehicleList::Reflect(TypeBuilder<VehicleList>& t) { t.ExecutionOrder(-100); }

OVERTAKE_REGISTER_COMPONENT(VehicleList)
