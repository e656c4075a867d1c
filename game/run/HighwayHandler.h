#pragma once
// HighwayHandler: the highway scene's settings for near-miss scoring, one per highway scene.
// The player run copies both fields when it is created (NearMissSensors::Setup).

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <vector>

class HighwayHandler : public engine::Component {
    OVERTAKE_COMPONENT(HighwayHandler)
public:
    static inline engine::Ref<HighwayHandler> _Instance;
    /// The cached instance, or the scene's one HighwayHandler (also while the scene is being built).
    static HighwayHandler* Instance();

    int trafficCarsLayer = 0;  ///< layer mask the side sensors see: the "TrafficCar" layer's bit (setting)
    std::vector<engine::Ref<engine::AudioClip>> nearMissClips;  ///< near-miss sounds to draw from (setting)
};
