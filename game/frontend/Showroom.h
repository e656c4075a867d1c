#pragma once
// Showroom: which car stands on the display spot of the main menu, browsing with a 0.5 s
// cool-down and wrap-around, and which game type the chosen scene ("SceneIndex") has.
//
//  - First enabled: the car templates come from the scene's VehicleList; the car placed in the
//    scene (tagged "Player") is the one on show, index 0.
//  - Every frame: arenaMode / highwayMode follow "SceneIndex" ("Arena"; "Town_Highway" or
//    "Town_Highway_Night"), and the cool-down clock advances.
//  - SpawnCar (ignored within 0.5 s of the first frame or of the last browse step) replaces the
//    car on show with a copy of the template at carIndex, placed at spawnTransform, and tells it
//    "DisableController" so it neither drives nor answers the touch controls.

#include "engine/data/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <vector>

class Showroom : public engine::Component {
    OVERTAKE_COMPONENT(Showroom)
public:
    static inline engine::Ref<Showroom> _Instance;
    static Showroom* Instance();

    /// Seconds between two browse steps.
    static constexpr float CoolDown = 0.5f;

    std::vector<engine::TemplateRef> playerCars;  ///< from the VehicleList (run-time state)
    int carIndex = 0;                             ///< the car on show
    engine::Ref<engine::Transform> spawnTransform;  ///< the display spot (setting)
    bool arenaMode = false;
    bool highwayMode = false;
    engine::Ref<engine::SceneObject> currentCar;
    float coolDownTime = 0.0f;  ///< seconds since the last browse step

    void SpawnCar();
    void positiveCarIndex();
    void negativeCarIndex();

    void Start() override;
    void Update() override;
};
