#pragma once
// VehicleList: the ten player-vehicle templates, loaded from the resource folder at
// "PlayerVehicles/" + the name of each Vehicle_List value ("PlayerVehicles/Car1" for index 0
// ... "PlayerVehicles/Car10" for index 9). The index is the vehicle index stored in "CarIndex"
// and in the ownership keys.
//
// Fill order: the list fills itself on creation with an execution order (-100) below the
// scene vehicle spawner's, so in a scene load its Awake runs first. The spawner still calls
// Fill() before reading (Fill is idempotent), so a list made after the spawner by code is
// filled on that first use as well.

#include "engine/data/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <string>
#include <vector>

class VehicleList : public engine::Component {
    OVERTAKE_COMPONENT(VehicleList)
public:
    /// The player vehicles; the value names are the template names, the size the vehicle count.
    enum class Vehicle_List { Car1 = 0, Car2, Car3, Car4, Car5, Car6, Car7, Car8, Car9, Car10 };
    static constexpr int VehicleCount = 10;

    /// Name of a value ("Car1" for 0 ... "Car10" for 9); "" outside 0..9.
    static std::string NameOf(int index);
    /// Resource path of the template of a vehicle index ("PlayerVehicles/Car1" for 0).
    static std::string TemplatePath(int index);

    static inline engine::Ref<VehicleList> _Instance;
    static VehicleList* Instance() { return engine::SceneInstance(_Instance); }

    /// One element per Vehicle_List value; an element is empty when no template of that
    /// name exists (run-time state, filled on creation).
    std::vector<engine::TemplateRef> playerCars;

    /// Caches itself as the instance and fills the list.
    void Awake() override {
        _Instance = this;
        Fill();
    }
    /// Loads the templates if that has not happened yet.
    void Fill();

private:
    bool filled_ = false;  ///< run-time state
};
