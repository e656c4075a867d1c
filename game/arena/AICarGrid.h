#pragma once
// AICarGrid: where a world's arena cars stand, bucketed in cells (square across the floor, in
// bands of height) and shared by every AI car's radar, so that a car measures only the cars in
// the cells round it instead of every other car (a car fallen far below the floor sits in a
// band of its own and widens no one's search). Positions are brought up to date at most once per physics step
// and again whenever a transform moved since (a car put back mid-step is still found where it
// now stands).

#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

class AICarGrid : public engine::WorldSystem {
public:
    static constexpr float CellSize = 10.0f;  ///< metres per side of a cell (x and z) and per band (y)

    /// The grid of `world`, added to it on first use.
    static AICarGrid& Of(engine::World& world);

    void OnAttach(engine::World& world) override { world_ = &world; }

    /// The grid's index of `body` (added when new); -1 for none.
    int Add(engine::RigidBody* body);
    /// Grows whenever a body is added (or a gone body's index handed to a new one).
    int generation() const { return generation_; }

    /// Brings the cells up to date with the bodies' transforms (cheap when nothing moved).
    void Refresh();
    /// Appends the indices of the bodies that may stand within radiusAt(dy) metres across (x and
    /// z) of `at`, dy the most metres a body of a band can be above or below `at`: every body
    /// that does, and some that do not; in no particular order.
    void Near(engine::Vector3 at, const std::function<float(float)>& radiusAt, std::vector<int>& out) const;

private:
    struct Entry {
        engine::Ref<engine::RigidBody> body;
        uint64_t version = 0;   ///< the transform version its cell was found for
        uint64_t cell = 0;
        int32_t band = 0;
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
    using Cells = std::unordered_map<uint64_t, std::vector<int>>;
    std::map<int32_t, Cells> bands_;  ///< band of height -> its cells across
    std::vector<int> anywhere_;  ///< bodies at a position that is not finite: near everything
    int generation_ = 0;
    long long step_ = -1;
    uint64_t seenVersion_ = 0;
};
