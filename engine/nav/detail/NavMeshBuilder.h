#pragma once
// Recast bake of one solo navigation mesh tile from world-space triangles (private to
// engine/nav).

#include <string>
#include <vector>

class dtNavMesh;

namespace engine::detail {

struct NavBakeSettings {
    float agentRadius = 0.5f, agentHeight = 2.0f, maxSlope = 45.0f, stepHeight = 0.4f;
    float cellSize = 0.25f, cellHeight = 0.125f;
};

/// A Detour mesh (owned by the caller, dtFreeNavMesh) or nullptr with *why set.
dtNavMesh* BuildNavMesh(const std::vector<float>& vertices, const std::vector<int>& triangles,
                        NavBakeSettings settings, std::string* why);

}  // namespace engine::detail
