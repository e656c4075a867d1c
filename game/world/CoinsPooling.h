#pragma once
// CoinsPooling: the highway's fixed set of pickups (coins, and whatever else the scene pools the
// same way: batteries, oil slicks). Initializing (called once by the scene vehicle spawner after
// it has set `player`) creates one object per `coins` entry as a child of this object, at this
// object's height, in a random lane 100..4999 m ahead of the player. Every frame tick an
// object farther than `distance` from the player, or more than 20 m behind it, is moved to a
// random lane 100..4999 m ahead again and activated: a collected pickup (the player run
// deactivates it) comes back on its next re-placement, not before.
//
// `distance` decides where objects settle: a re-placed object is drawn again on every tick
// until a draw lands within `distance`; above the farthest placement (about 5000 m plus the
// lane offset) every draw settles at once.

#include "engine/data/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <vector>

class CoinsPooling : public engine::Component {
    OVERTAKE_COMPONENT(CoinsPooling)
public:
    static constexpr float BehindLimit = 20.0f;  ///< metres behind the player before an object is re-placed
    static constexpr int PlacementMin = 100;     ///< metres ahead of the player, [min, max)
    static constexpr int PlacementMax = 5000;

    static inline engine::Ref<CoinsPooling> _Instance;
    static CoinsPooling* Instance() { return engine::SceneInstance(_Instance); }

    engine::Ref<engine::Transform> player;          ///< the player vehicle, set by the spawner
    std::vector<engine::TemplateRef> coins;         ///< one pooled object per entry (setting)
    std::vector<engine::Ref<engine::Transform>> trafficCarsSpawnLines;  ///< lane markers; only x is read (setting)
    int poolableCount = 5;                          ///< setting; not read
    std::vector<engine::Ref<engine::SceneObject>> pooledObjects;  ///< object i made from coins[i]
    float distance = 10.0f;                         ///< metres: farther objects are re-placed (setting)

    /// Creates and places the pooled objects (once, from the spawner).
    void Initializing();

    void Update() override { AnimateObjects(); }

private:
    void AnimateObjects();
    /// A random lane marker's x; false when there are no markers.
    bool DrawLaneX(float& x) const;
};
