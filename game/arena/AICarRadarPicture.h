#pragma once
// AICarRadarPicture: the places of the cars that the arena's radars look at, shared by every
// radar of one world. It is taken again only when some transform has moved since
// (Transform::LatestVersion), which in the arena is once per physics step: the cars think one
// after another between two physics steps and move nothing while they do. Its places are
// sorted across x, so that a scan finds the cars within its reach across x by a binary search
// instead of measuring every car of its list.

#include "engine/physics/RigidBody.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class World;
}

class AICarRadarPicture {
public:
    /// One car's place in the picture.
    struct Place {
        float x, y, z;  ///< world metres, as Transform::position() gave them when taken
        int slot;       ///< the car's slot (see Slot)
    };

    /// The picture of `world` that the radars of its cars share (a new one when none of its
    /// radars holds one any more).
    static std::shared_ptr<AICarRadarPicture> For(const engine::World* world);

    /// The body's slot, added when it has none: slots stay as long as the picture.
    int Slot(engine::RigidBody& body);
    /// Slots added so far (a radar's map of its list to slots is good while this holds).
    size_t slots() const { return bodies_.size(); }

    /// Takes the picture again if any transform moved (or a slot was added) since it was taken.
    void Update();
    /// The places of the live bodies, by x (then slot); after Update.
    const std::vector<Place>& byX() const { return byX_; }
    /// The places of the live bodies with a coordinate that is not a finite number: in every reach.
    const std::vector<Place>& unplaced() const { return unplaced_; }
    /// The lowest and highest y of byX (0 and 0 when it is empty).
    float lowY() const { return lowY_; }
    float highY() const { return highY_; }

private:
    const engine::World* world_ = nullptr;
    std::vector<engine::Ref<engine::RigidBody>> bodies_;  ///< by slot
    std::unordered_map<const engine::RigidBody*, int> slotOf_;
    std::vector<Place> byX_, unplaced_;
    float lowY_ = 0.0f, highY_ = 0.0f;
    uint64_t takenAt_ = 0;  ///< Transform::LatestVersion() when taken
    bool stale_ = true;     ///< a slot was added since
};
