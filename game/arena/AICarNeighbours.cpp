/*
 * Answers a radius query on the shared grid with ascending indices into the caller's own car list.
 * Near has Match rebuild the index table when the list or grid generation changed, then refreshes,
 * queries, translates and sorts.
 */
#include "game/arena/AICarNeighbours.h"

#include <algorithm>

using namespace engine;

void AICarNeighbours::Match(const std::vector<Ref<RigidBody>>& cars) {
    std::vector<int> gridIndex(cars.size(), -1);
    for (size_t i = 0; i < cars.size(); ++i) gridIndex[i] = grid_->Add(cars[i].Get());
    listIndexOf_.assign(static_cast<size_t>(grid_->generation()) + cars.size(), -1);
    always_.clear();
    for (size_t i = 0; i < cars.size(); ++i) {
        const int g = gridIndex[i];
        if (g < 0) continue;  // a gone car: skipped by any scan
        if (static_cast<size_t>(g) >= listIndexOf_.size()) listIndexOf_.resize(static_cast<size_t>(g) + 1, -1);
        int& slot = listIndexOf_[static_cast<size_t>(g)];
        // The first occurrence keeps the slot: for cars A, B, A, A maps to 0 and always_ gets 2.
        if (slot < 0) slot = static_cast<int>(i);
        else always_.push_back(static_cast<int>(i));
    }
    matchedList_ = cars.data();
    matchedSize_ = cars.size();
    // Read after the Add calls, which can raise it; an earlier value would force another rematch.
    matchedGeneration_ = grid_->generation();
}

const std::vector<int>& AICarNeighbours::Near(const std::vector<Ref<RigidBody>>& cars, Vector3 at,
                                               const std::function<float(float)>& radiusAt) {
    if (cars.data() != matchedList_ || cars.size() != matchedSize_ || grid_->generation() != matchedGeneration_) Match(cars);
    // Must follow Match, because bodies added there get their cell only here.
    grid_->Refresh();
    found_.clear();
    grid_->Near(at, radiusAt, found_);
    near_.assign(always_.begin(), always_.end());
    for (int g : found_)
        if (static_cast<size_t>(g) < listIndexOf_.size() && listIndexOf_[static_cast<size_t>(g)] >= 0)
            near_.push_back(listIndexOf_[static_cast<size_t>(g)]);
    std::sort(near_.begin(), near_.end());
    // The next call overwrites this list.
    return near_;
}
