#pragma once
// CollectableObjets: a collectable field — a scene object whose direct children are pickups
// (batteries and coins worth 25, 50, 100 or 500). When first enabled it sorts the children into
// kinds by their names and gives each the tag the player run recognises:
//   batteryName → "Battery", twentyFiveDollarsName → "TwentyFiveCoins",
//   fiftyDollarsName → "FiftyCoins", hundredDollarsName → "HundredCoins",
//   fiveHundredDollarsName → "FiveHundredCoins"
// (passes in that order; a child matching two names keeps the later tag). Then, every 0.04 s
// of game time for the life of the field, pickups closer than 50 m to the player are shown and
// spun about their own up axis by objectRotateSpeed × the frame's Δt degrees; those 50 m or
// more away are hidden. Collected (inactive) pickups are skipped. The field never moves,
// creates or destroys pickups.
//
// A pickup's renderer (collectableRenderers) is the mesh renderer on the child itself, or else
// the first one below it (pickup templates keep their mesh on a child so that it can be turned
// upright). Hiding and showing act on the pickup's whole look: the mesh renderer of the child
// and of every object below it (a battery is a cell and a terminal), switched together.

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

class CollectableObjets : public engine::Component {
    OVERTAKE_COMPONENT(CollectableObjets)
public:
    static constexpr float CullDistance = 50.0f;  ///< metres: at or beyond, a pickup is hidden
    static constexpr float CycleSeconds = 0.04f;  ///< game seconds between two scans of the field

    engine::Ref<engine::Transform> player;  ///< the player vehicle; looked up by tag "Player" when unset
    float distance = 0.0f;                  ///< distance last measured between a pickup and the player
    std::string batteryName = "Battery Name";                ///< (setting)
    std::string twentyFiveDollarsName = "25 Coins Name";     ///< (setting)
    std::string fiftyDollarsName = "50 Coins Name";          ///< (setting)
    std::string hundredDollarsName = "100 Coins Name";       ///< (setting)
    std::string fiveHundredDollarsName = "500 Coins Name";   ///< (setting)
    std::vector<engine::Ref<engine::Transform>> collectableObjects;     ///< every direct child, in order
    std::vector<engine::Ref<engine::MeshRenderer>> collectableRenderers;  ///< renderer of each entry
    std::vector<engine::Ref<engine::Transform>> batteries;         ///< for inspection only
    std::vector<engine::Ref<engine::Transform>> fiftyDollars;
    std::vector<engine::Ref<engine::Transform>> twentyFiveDollars;
    std::vector<engine::Ref<engine::Transform>> hundredDollars;
    std::vector<engine::Ref<engine::Transform>> fiveHundredDollars;
    float objectRotateSpeed = 100.0f;  ///< degrees per second of frame time (setting)

    void Start() override;

private:
    void InitializeObjects();
    engine::Sequence AnimateObjects();
    /// Appends the mesh renderer of `t` and of every object below it to lookParts_.
    void AddLook(const engine::Transform& t);
    /// Switches every renderer of pickup i's look that is not yet as asked.
    void ShowLook(size_t i, bool shown);

    // Run-time state: the renderers of entry i are lookParts_[lookStart_[i] .. lookStart_[i + 1]).
    std::vector<engine::Ref<engine::MeshRenderer>> lookParts_;
    std::vector<size_t> lookStart_;
};
