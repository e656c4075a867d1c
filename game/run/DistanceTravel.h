#pragma once
// DistanceTravel (on the player vehicle templates): the distance driven, and the HUD's speed,
// distance and best-distance texts.
//
// Distances are shown in the unit labelled " KM": world metres / 100 (not 1000), rounded to
// 2 decimals with halves to even, written as the shortest decimal text ("2.35", "5").
// Speeds are the vehicle controller's speed value rounded up, followed by " Km/h".
// In the scene "MainMenu" (the car on show in the front end) the component does nothing.

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <string>

class VehicleController;

class DistanceTravel : public engine::Component {
    OVERTAKE_COMPONENT(DistanceTravel)
public:
    float distanceTravelled = 0.0f;  ///< world metres moved since first enabled (run-time state)

    /// World metres in the shown unit: metres / 100 rounded to 2 decimals, halves to even.
    static float RoundedDistance(float worldMetres);
    /// Shortest decimal text of a value, no exponent, no thousands separator ("2.35", "5", "0").
    static std::string DecimalText(float value);
    /// "51 Km/h" for a speed value of 50.2.
    static std::string SpeedText(float speedValue);

    void Start() override;
    void Update() override;

private:
    /// Sets the speed text, formatting it only when the shown figure changed.
    void ShowSpeed(float speedValue);

    // Run-time state.
    bool inMainMenu_ = false;
    engine::Vector3 lastPosition;
    engine::Ref<VehicleController> carController;
    engine::Ref<engine::Text> speedObj;        ///< text under "SpeedObj"
    engine::Ref<engine::Text> distanceTravel;  ///< text under "Distance"
    engine::Ref<engine::Text> bestDistance;    ///< text under "Best"
    // The texts last formatted and the figures they show (set again each frame, formatted
    // only when the figure changed).
    std::string speedText_, distanceText_;
    int shownSpeed_ = 0;
    float shownDistance_ = 0.0f;
    bool speedShown_ = false, distanceShown_ = false;
};
