#pragma once
// AICarNeighbours: one AI car's view of the shared AICarGrid: which entries of its own
// candidate list may stand near it, in the order of that list (so that a scan over them
// meets the cars in the order a scan over the whole list does).

#include "game/arena/AICarGrid.h"

#include <vector>

class AICarNeighbours {
public:
    explicit AICarNeighbours(AICarGrid& grid) : grid_(&grid) {}

    /// Indices into `cars` of every car that may stand within radiusAt(dy) metres across (x and
    /// z) of `at` (see AICarGrid::Near), ascending. `cars` is matched to the grid again whenever it is another vector or
    /// has another size, or the grid gained a body; replace the list rather than edit it in place.
    const std::vector<int>& Near(const std::vector<engine::Ref<engine::RigidBody>>& cars, engine::Vector3 at,
                                 const std::function<float(float)>& radiusAt);

private:
    void Match(const std::vector<engine::Ref<engine::RigidBody>>& cars);

    AICarGrid* grid_;
    const void* matchedList_ = nullptr;
    size_t matchedSize_ = 0;
    int matchedGeneration_ = -1;
    std::vector<int> listIndexOf_;  ///< grid index -> index in the list (-1: not in it)
    std::vector<int> always_;       ///< list indices the grid cannot place (repeats of a car)
    std::vector<int> found_, near_;
};
