#include "game/arena/AICarGrid.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace engine;

AICarGrid& AICarGrid::Of(World& world) {
    if (AICarGrid* grid = world.GetSystem<AICarGrid>()) return *grid;
    return world.AddSystem<AICarGrid>();
}

int AICarGrid::Add(RigidBody* body) {
    if (!body) return -1;
    auto [it, added] = indexOf_.try_emplace(body, static_cast<int>(entries_.size()));
    if (added) {
        entries_.push_back({Ref<RigidBody>(body)});
    } else if (entries_[static_cast<size_t>(it->second)].body.Get() != body) {
        // A new body where a destroyed one was: the index now stands for the new one.
        Unplace(it->second);
        entries_[static_cast<size_t>(it->second)].body = Ref<RigidBody>(body);
    } else {
        return it->second;
    }
    ++generation_;
    step_ = -1;  // placed at the next Refresh
    return it->second;
}

int32_t AICarGrid::CellOf(float metres) {
    const float cell = std::floor(metres / CellSize);
    // Clamped far out: clamping keeps the order of cells, so a query still covers its bodies.
    constexpr float kFar = 1.0e9f;
    return static_cast<int32_t>(std::clamp(cell, -kFar, kFar));
}

uint64_t AICarGrid::Key(int32_t x, int32_t z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}

void AICarGrid::Unplace(int index) {
    Entry& e = entries_[static_cast<size_t>(index)];
    if (!e.placed) return;
    std::vector<int>& list = e.anywhere ? anywhere_ : cells_[e.cell];
    list.erase(std::find(list.begin(), list.end(), index));
    if (list.empty() && !e.anywhere) cells_.erase(e.cell);
    e.placed = false;
}

void AICarGrid::Place(int index, Vector3 at) {
    Entry& e = entries_[static_cast<size_t>(index)];
    e.anywhere = !std::isfinite(at.x) || !std::isfinite(at.z);
    e.cell = e.anywhere ? 0 : Key(CellOf(at.x), CellOf(at.z));
    (e.anywhere ? anywhere_ : cells_[e.cell]).push_back(index);
    e.placed = true;
}

void AICarGrid::Refresh() {
    const long long step = world_ ? world_->physicsStepCount() : -1;
    if (step_ >= 0 && step == step_ && Transform::LatestVersion() == seenVersion_) return;
    step_ = step;
    seenVersion_ = Transform::LatestVersion();
    // Only the bodies whose transform version changed are read again (something else moving,
    // a wheel or a camera, costs a version compare per body).
    bool moved = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        RigidBody* body = e.body.Get();
        if (!body) {
            moved |= e.placed;
            Unplace(static_cast<int>(i));
            continue;
        }
        const Transform& t = body->transform();
        const uint64_t version = t.Version();
        if (e.placed && version == e.version) continue;
        const Vector3 at = t.position();
        Unplace(static_cast<int>(i));
        Place(static_cast<int>(i), at);
        e.version = version;
        e.y = at.y;
        moved = true;
    }
    if (!moved) return;
    lowest_ = std::numeric_limits<float>::infinity();
    highest_ = -lowest_;
    for (const Entry& e : entries_) {
        if (!e.placed) continue;
        if (!std::isfinite(e.y)) {
            lowest_ = -std::numeric_limits<float>::infinity(), highest_ = -lowest_;
            break;
        }
        lowest_ = std::min(lowest_, e.y);
        highest_ = std::max(highest_, e.y);
    }
}

void AICarGrid::Near(Vector3 at, float radius, std::vector<int>& out) const {
    out.insert(out.end(), anywhere_.begin(), anywhere_.end());
    const int64_t x0 = CellOf(at.x - radius), x1 = CellOf(at.x + radius);
    const int64_t z0 = CellOf(at.z - radius), z1 = CellOf(at.z + radius);
    if (!(radius < 1.0e30f) || !std::isfinite(at.x) || !std::isfinite(at.z) || (x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<int64_t>(cells_.size())) {
        // Fewer cells hold a body than the query covers (or the query is everywhere): all of them.
        for (const auto& [key, list] : cells_) out.insert(out.end(), list.begin(), list.end());
        return;
    }
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t z = z0; z <= z1; ++z) {
            auto it = cells_.find(Key(static_cast<int32_t>(x), static_cast<int32_t>(z)));
            if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
        }
}
