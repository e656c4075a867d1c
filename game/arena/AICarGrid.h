#pragma once
// AICarGrid: where a world's arena cars stand, bucketed in square cells across the floor and
// shared by every AI car's radar, so that a car measures only the cars in the cells round it
// instead of every other car. Positions are brought up to date at most once per physics step
// and again whenever a transform moved since (a car put back mid-step is still found where it
// now stands).

#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class AICarGrid : public engine::WorldSystem {
public:
    static constexpr float CellSize = 10.0f;  ///< metres per side of a cell (x and z)

    /// The grid of `world`, added to it on first use.
    static AICarGrid& Of(engine::World& world);

    void OnAttach(engine::World& world) override { world_ = &world; }

    /// The grid's index of `body` (added when new); -1 for none.
    int Add(engine::RigidBody* body);
    /// Grows whenever a body is added (or a gone body's index handed to a new one).
    int generation() const { return generation_; }

    /// Brings the cells up to date with the bodies' transforms (cheap when nothing moved).
    void Refresh();
    /// Appends the indices of the bodies that may stand within `radius` metres across (x and z)
    /// of `at`: every body that does, and some that do not; in no particular order.
    void Near(engine::Vector3 at, float radius, std::vector<int>& out) const;
    /// Lowest and highest y (metres) of the bodies at the last Refresh.
    float lowest() const { return lowest_; }
    float highest() const { return highest_; }

private:
    struct Entry {
        engine::Ref<engine::RigidBody> body;
        uint64_t version = 0;   ///< the transform version its cell was found for
        uint64_t cell = 0;
        float y = 0.0f;         ///< metres, its height at that version
        bool placed = false;    ///< in a cell or in `anywhere_`
        bool anywhere = false;  ///< in `anywhere_`
    };
    static int32_t CellOf(float metres);
    static uint64_t Key(int32_t x, int32_t z);
    void Place(int index, engine::Vector3 at);
    void Unplace(int index);

    engine::World* world_ = nullptr;
    std::vector<Entry> entries_;
    std::unordered_map<engine::RigidBody*, int> indexOf_;
    std::unordered_map<uint64_t, std::vector<int>> cells_;
    std::vector<int> anywhere_;  ///< bodies at a position that is not finite: near everything
    int generation_ = 0;
    long long step_ = -1;
    uint64_t seenVersion_ = 0;
    float lowest_ = 0.0f, highest_ = 0.0f;
};
