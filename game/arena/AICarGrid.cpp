#include "game/arena/AICarGrid.h"

#include "engine/core/Mathf.h"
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
    e.placed = false;
    if (e.anywhere) {
        anywhere_.erase(std::find(anywhere_.begin(), anywhere_.end(), index));
        return;
    }
    Cells& cells = bands_[e.band];
    std::vector<int>& list = cells[e.cell];
    list.erase(std::find(list.begin(), list.end(), index));
    if (!list.empty()) return;
    cells.erase(e.cell);
    if (cells.empty()) bands_.erase(e.band);
}

void AICarGrid::Place(int index, Vector3 at) {
    Entry& e = entries_[static_cast<size_t>(index)];
    e.placed = true;
    // Out beyond a thousand kilometres (or not finite) a body is near everyone: no cell clamps.
    constexpr float kFar = 1.0e6f;
    e.anywhere = !(Mathf::Abs(at.x) < kFar && Mathf::Abs(at.y) < kFar && Mathf::Abs(at.z) < kFar);
    if (e.anywhere) {
        anywhere_.push_back(index);
        return;
    }
    e.band = CellOf(at.y);
    e.cell = Key(CellOf(at.x), CellOf(at.z));
    bands_[e.band][e.cell].push_back(index);
}

void AICarGrid::Refresh() {
    const long long step = world_ ? world_->physicsStepCount() : -1;
    if (step_ >= 0 && step == step_ && Transform::LatestVersion() == seenVersion_) return;
    step_ = step;
    seenVersion_ = Transform::LatestVersion();
    // Only the bodies whose transform version changed are read again (something else moving,
    // a wheel or a camera, costs a version compare per body).
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        RigidBody* body = e.body.Get();
        if (!body) {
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
    }
}

void AICarGrid::Near(Vector3 at, const std::function<float(float)>& radiusAt, std::vector<int>& out) const {
    out.insert(out.end(), anywhere_.begin(), anywhere_.end());
    for (const auto& [band, cells] : bands_) {
        const float low = static_cast<float>(band) * CellSize, high = low + CellSize;
        const float radius = radiusAt(Mathf::Max(Mathf::Abs(at.y - low), Mathf::Abs(at.y - high)));
        const int64_t x0 = CellOf(at.x - radius), x1 = CellOf(at.x + radius);
        const int64_t z0 = CellOf(at.z - radius), z1 = CellOf(at.z + radius);
        if (!(radius < 1.0e30f) || !std::isfinite(at.x) || !std::isfinite(at.z) ||
            (x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<int64_t>(cells.size())) {
            // Fewer cells of the band hold a body than the query covers (or it covers all): all of them.
            for (const auto& [key, list] : cells) out.insert(out.end(), list.begin(), list.end());
            continue;
        }
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t z = z0; z <= z1; ++z) {
                auto it = cells.find(Key(static_cast<int32_t>(x), static_cast<int32_t>(z)));
                if (it != cells.end()) out.insert(out.end(), it->second.begin(), it->second.end());
            }
    }
}
