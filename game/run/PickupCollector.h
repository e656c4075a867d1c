#pragma once
// PickupCollector: what the run's vehicle runs into — trigger pickups (recognised by the tag of
// the trigger's own object) and hard contacts with traffic cars. It collects the coin pickups
// itself and names the rest for the run to act on.

#include <optional>
#include <string>

namespace engine {
struct Collision;
class SceneObject;
}  // namespace engine
class OneShotSounds;
class PointsLabels;

class PickupCollector {
public:
    static constexpr float CrashSqrSpeed = 25.0f;  ///< |relative velocity|² ending a run (5 m/s)

    /// What a trigger entry means for the run.
    enum class Touch { nothing, coins, battery, magicBox, deadZone };

    /// coins: the run's coins.
    PickupCollector(int& coins, const OneShotSounds& sounds, const PointsLabels& labels)
        : coins_(coins), sounds_(sounds), labels_(labels) {}

    /// A trigger entry of a running run. A pickup is switched off and told to the scene's
    /// RunListeners; a coin pickup also pays its coins, with the coins sound and a floating label.
    Touch Enter(engine::SceneObject& trigger);
    /// The traffic car a contact this hard was with; empty for a softer contact or another object.
    static std::optional<std::string> CrashedInto(const engine::Collision& collision);

private:
    int& coins_;
    const OneShotSounds& sounds_;
    const PointsLabels& labels_;
};
