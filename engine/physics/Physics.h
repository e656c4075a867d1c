#pragma once
// Physics: the scene-wide queries and settings of the current world's physics.
//
// - Raycast: the nearest hit along a ray. A ray never reports a collider that contains its
//   origin (a car's own body when cast from its pivot). Triggers are skipped unless the
//   query says Collide, or says UseGlobal while queriesHitTriggers is on (off by default):
//   sensors and obstacle rays see solid things only.
// - layerMask: bit i set = colliders whose object is on layer i are seen. The default skips
//   layer 2 ("Ignore Raycast").
// - A query sees every object moved, added, removed, enabled or disabled before it, with one
//   exception: the queries of one physics step (made from FixedUpdate) share the hand-over
//   of the step's first query, so an object code moves after that query is seen at its old
//   place until the step itself has run (added, removed, enabled or disabled objects are
//   seen at once). Call SyncTransforms() to have a later query see such a move. Changes that
//   move nothing (a collider's size or trigger flag, a body's settings) reach the queries
//   with the next move, step or SyncTransforms().
// - The layer collision matrix and gravity belong to the world (a new world starts with
//   every pair colliding and gravity (0, -9.81, 0)).
// Called without a world (or a world without physics) queries hit nothing.

#include "engine/core/Mathf.h"
#include "engine/core/Vector.h"
#include "engine/physics/RaycastHit.h"

#include <span>
#include <vector>

namespace engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// One ray of Physics::RaycastFan: asked (direction, maxDistance), answered (hit, result).
struct FanRay {
    Vector3 direction;
    float maxDistance = Mathf::Infinity;
    bool hit = false;    ///< set by the query: Raycast's answer for this ray
    RaycastHit result;   ///< the nearest hit, when hit
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Several rays from one origin (a car's sensor fan), each answered as Raycast would: one
    /// look-up of what lies within reach of them all serves every ray, so a fan of four costs
    /// about as much as one ray. Rays with no direction or no length hit nothing.
    static void RaycastFan(Vector3 origin, std::span<FanRay> rays, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Whether colliders on layers a and b pass through each other (and trigger nothing).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Applies transforms moved by code to the simulation now (queries and steps do it anyway).
    static void SyncTransforms();
};

}  // namespace engine
