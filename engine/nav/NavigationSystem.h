#pragma once
// NavigationSystem: the world's navigation mesh (Recast bake) and its agents (Detour crowd).
// Bakes at scene load when the scene has NavMeshSurface objects; drops the mesh when the
// scene unloads. Each physics step (after physics) it syncs agents to their transforms,
// requests paths and updates the crowd.

#include "engine/core/Vector.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class NavMeshAgent;

class NavigationSystem final : public WorldSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    static NavigationSystem* Of(const World* world);
    /// A stamp that grows whenever any world's mesh is baked or dropped: answers of the mesh
    /// kept under one stamp stay right while it holds.
    static uint64_t MeshVersion();

    void OnAttach(World& world) override;
    void FixedStep(float dt) override;
    void OnSceneLoaded() override;
    void OnSceneUnloading() override;

    bool Bake();
    bool HasMesh() const;
    bool SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const;
    /// Whether a point of the mesh lies within maxDistance of a point (SamplePosition's
    /// answer without the point, found with less work in the common case).
    bool NearMesh(Vector3 point, float maxDistance) const;
    bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;
    /// Destinations looked up on the mesh and handed to the crowd to plan (or found off the
    /// mesh), over the system's life: a moving destination is planned again only once it has
    /// moved a few percent of the way, an agent's jump plans again.
    long long plans() const;

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    /// Clears the agent's move target in the crowd (NavMeshAgent::ResetPath).
    void ResetPath(NavMeshAgent& agent);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
