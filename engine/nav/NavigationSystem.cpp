// NavigationSystem: bake (geometry from the scene's surfaces), agents on Detour's crowd.
// Index: [SECTION] bake, [SECTION] queries, [SECTION] agents, [SECTION] step.

#include "engine/nav/NavigationSystem.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/detail/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/EngineSystems.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace engine {

namespace {

/// Surfaces of active objects (also those created this frame, which FindObjectsOfType
/// only sees from the next phase on).
std::vector<NavMeshSurface*> Surfaces(const World& w) {
    // The order is that of the world's object list, and it matters: Bake takes its settings from
    // the first entry.
    std::vector<NavMeshSurface*> out;
    for (auto& o : w.objects())
        if (o->IsAlive() && o->activeInHierarchy())
            for (NavMeshSurface* s : o->GetComponents<NavMeshSurface>())
                if (s->enabled()) out.push_back(s);
    return out;
}

// Bake creates the crowd with these two limits. Place logs an error for an agent beyond the first
// and cuts a larger radius down to the second.
constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 4.0f;
constexpr float kFollowLimit = 2.0f;     // metres the agent slides along the mesh to catch up; farther it jumps
constexpr float kSlideReach = 0.5f;      // metres: a slide that ends this near its goal has arrived
constexpr float kReplanFraction = 0.05f; // a destination that moved this share of the way is re-planned

// The system's notes on one enabled agent. An index of -1 means not in the crowd, and FixedStep
// then tries to place it. The version is that of the transform when the system last placed, warped
// or moved the agent, so a different one means that other code moved the object. Clearing
// requestedValid makes Request plan again however little the destination moved.
struct AgentSlot {
    NavMeshAgent* agent = nullptr;
    int index = -1;  ///< in the crowd
    uint64_t version = 0;
    Vector3 requested;
    bool requestedValid = false;
    bool warned = false;
    bool warnedOffMesh = false;  ///< off the mesh is told once per agent: a car that jumps or falls leaves it often
};

void ToF(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 FromF(const float* f) { return {f[0], f[1], f[2]}; }
/// A point for a log line, to 0.1 m.
std::string Metres(Vector3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}
// Distance on the ground plane; height is left out because an object's origin may sit well above
// the mesh.
float Flat(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

/// Grows whenever a world's mesh is dropped or baked (NavigationSystem::MeshVersion).
uint64_t g_meshVersion = 0;
}  // namespace

struct NavigationSystem::Impl {
    World* world = nullptr;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::vector<AgentSlot> agents;
    long long plans = 0;  ///< destinations looked up for the crowd (see NavigationSystem::plans)

    ~Impl() { Clear(); }
    void Clear() {
        ++g_meshVersion;  // a bake clears first, so every new mesh has a version of its own
        for (AgentSlot& a : agents) a.index = -1;
        if (crowd) dtFreeCrowd(crowd);
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
    }
    bool Nearest(Vector3 p, Vector3 extents, dtPolyRef& ref, Vector3& onMesh) const {
        if (!query) return false;
        float pos[3], ext[3], out[3];
        ToF(p, pos);
        ToF(extents, ext);
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(pos, ext, &filter, &ref, out)) || !ref) return false;
        onMesh = FromF(out);
        return true;
    }
    void WarnOffMesh(AgentSlot& a) {
        if (a.warnedOffMesh) return;
        a.warnedOffMesh = true;
        Warn(a, "it is not on the navigation mesh");
    }
    void Warn(AgentSlot& a, const std::string& why) {
        if (a.warned) return;
        a.warned = true;
        Log::Warning("NavMeshAgent on ", a.agent->sceneObject().Path(), ": ", why, "; its desired velocity stays zero");
    }
    void Place(AgentSlot& a);
    void Follow(AgentSlot& a, Vector3 pos);
    void Request(AgentSlot& a);
    void Publish(AgentSlot& a);
};

NavigationSystem::NavigationSystem() : impl_(std::make_unique<Impl>()) {
    // Detour's filter passes a polygon that has at least one included flag and no excluded one, so
    // a polygon with no flags at all would stay invisible to these queries.
    impl_->filter.setIncludeFlags(0xffff);
    impl_->filter.setExcludeFlags(0);
}
NavigationSystem::~NavigationSystem() {
    for (AgentSlot& a : impl_->agents) a.agent = nullptr;
}

uint64_t NavigationSystem::MeshVersion() { return g_meshVersion; }

// Takes null for the world, so callers can pass World::Current() unchecked.
NavigationSystem* NavigationSystem::Of(const World* world) { return world ? world->GetSystem<NavigationSystem>() : nullptr; }

void NavigationSystem::OnAttach(World& world) { impl_->world = &world; }

// [SECTION] bake

bool NavigationSystem::Bake() {
    World& w = *impl_->world;
    std::vector<NavMeshSurface*> surfaces = Surfaces(w);
    // The old mesh goes before anything can fail, so after a failed bake there is no mesh, not an
    // outdated one.
    impl_->Clear();
    if (surfaces.empty()) {
        Log::Warning("NavMesh: no NavMeshSurface in the scene; there is no navigation mesh");
        return false;
    }
    std::vector<Vector3> points;
    std::vector<int> tris;
    for (NavMeshSurface* s : surfaces) {
        for (Collider* c : s->GetComponentsInChildren<Collider>()) {
            if (!c->enabled() || c->isTrigger || c->shape() == ColliderShape::Wheel) continue;
            // A body can move after the bake while the mesh stays where it was.
            if (c->GetComponentInParent<RigidBody>()) continue;  // only static geometry
            // Bit n of the mask stands for layer n: a mask of 5 (binary 101) takes layers 0 and 2.
            // The & 31 keeps the shift within the width of an int.
            if (!((s->layerMask >> (c->sceneObject().layer() & 31)) & 1)) continue;
            c->AppendWorldTriangles(points, tris);
        }
    }
    const NavMeshSurface& first = *surfaces.front();
    detail::NavBakeSettings settings;
    settings.agentRadius = first.agentRadius;
    settings.agentHeight = first.agentHeight;
    settings.maxSlope = first.maxSlope;
    settings.stepHeight = first.stepHeight;
    // An agentRadius of 0.5 gives cells of 0.25 m, and 0.125 m in height below. The lower limit of
    // 0.05 keeps a tiny or zero radius from asking for a huge or endless grid.
    settings.cellSize = first.cellSize > 0.0f ? first.cellSize : Mathf::Max(0.05f, first.agentRadius * 0.5f);
    settings.cellHeight = first.cellHeight > 0.0f ? first.cellHeight : settings.cellSize * 0.5f;
    std::vector<float> verts;
    verts.reserve(points.size() * 3);
    // Point i lands at 3 * i, so the indices in tris stay valid for the flat array.
    for (const Vector3& p : points) verts.insert(verts.end(), {p.x, p.y, p.z});
    std::string why;
    impl_->mesh = detail::BuildNavMesh(verts, tris, settings, &why);
    if (!impl_->mesh) {
        Log::Warning("NavMesh: bake of ", first.sceneObject().Path(), " failed: ", why);
        return false;
    }
    impl_->query = dtAllocNavMeshQuery();
    impl_->crowd = dtAllocCrowd();
    // 4096 is the number of search nodes the query may use at once, which bounds the memory and
    // work of a path search.
    if (dtStatusFailed(impl_->query->init(impl_->mesh, 4096)) || !impl_->crowd->init(kMaxAgents, kMaxAgentRadius, impl_->mesh)) {
        Log::Error("NavMesh: could not set up the path finder");
        impl_->Clear();
        return false;
    }
    // Obstacle avoidance: a middle-quality sampling preset for every agent.
    dtObstacleAvoidanceParams params = *impl_->crowd->getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    params.adaptiveDivs = 7;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 3;
    // Place gives every agent avoidance type 0, so changing preset 0 reaches them all.
    impl_->crowd->setObstacleAvoidanceParams(0, &params);
    // Earlier requests went to the old crowd; without this, an agent whose destination stands
    // still would never ask the new one for a path.
    for (AgentSlot& a : impl_->agents) {
        a.requestedValid = false;
        a.warned = false;
    }
    return true;
}

// A scene without surfaces is normal here and gives no warning, unlike a direct call of Bake.
void NavigationSystem::OnSceneLoaded() {
    if (!Surfaces(*impl_->world).empty()) Bake();
}

// Agents may still be listed at this point; until the next bake FixedStep finds no crowd and only
// clears their results.
void NavigationSystem::OnSceneUnloading() { impl_->Clear(); }

// [SECTION] queries

bool NavigationSystem::HasMesh() const { return impl_->mesh != nullptr; }

long long NavigationSystem::plans() const { return impl_->plans; }

bool NavigationSystem::SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const {
    dtPolyRef ref;
    Vector3 found;
    if (!impl_->Nearest(point, {maxDistance, maxDistance, maxDistance}, ref, found)) return false;
    // The search box reaches farther at its corners than maxDistance. With 2 m, a point 1.9 m away
    // along both x and z is in the box but about 2.7 m off, so it is refused.
    if (Vector3::Distance(found, point) > maxDistance) return false;
    onMesh = found;
    return true;
}

bool NavigationSystem::NearMesh(Vector3 point, float maxDistance) const {
    // A box a quarter of the distance wide first: a point just above the floor (a car) finds
    // its polygon there among a few, where the whole box would test every polygon in reach.
    dtPolyRef ref;
    Vector3 found;
    // For the 4 m of SetDestination the first box reaches 1 m sideways and 2 m up and down.
    // Finding nothing there proves nothing, so the full search follows.
    const float side = 0.25f * maxDistance, up = 0.5f * maxDistance;
    if (impl_->Nearest(point, {side, up, side}, ref, found) && Vector3::Distance(found, point) <= maxDistance) return true;
    return SamplePosition(point, maxDistance, found);
}

bool NavigationSystem::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    corners.clear();
    dtPolyRef a, b;
    Vector3 pa, pb;
    // Either end may lie up to 2 m sideways and 4 m in height from the mesh; the path itself runs
    // between the nearest mesh points.
    Vector3 ext{2.0f, 4.0f, 2.0f};
    if (!impl_->Nearest(from, ext, a, pa) || !impl_->Nearest(to, ext, b, pb)) return false;
    constexpr int kMaxPolys = 512;
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    float fa[3], fb[3];
    ToF(pa, fa);
    ToF(pb, fb);
    // When the goal cannot be reached, Detour still succeeds with a way to the polygon nearest to
    // it, so success alone does not prove a path; the last polygon has to be the goal's.
    if (dtStatusFailed(impl_->query->findPath(a, b, fa, fb, &impl_->filter, polys, &count, kMaxPolys)) || count == 0) return false;
    if (polys[count - 1] != b) return false;  // only a partial way exists
    float straight[kMaxPolys * 3];
    int n = 0;
    // Pulls the chain of polygons tight into corner points. The flags and polygons of the corners
    // are not needed, hence the nulls.
    impl_->query->findStraightPath(fa, fb, polys, count, straight, nullptr, nullptr, &n, kMaxPolys);
    for (int i = 0; i < n; ++i) corners.push_back(FromF(straight + 3 * i));
    return n > 0;
}

// [SECTION] agents

void NavigationSystem::Add(NavMeshAgent& agent) {
    // Adding an agent twice would give it two places in the crowd. A new slot only joins the list
    // here; the next FixedStep with a mesh puts it in the crowd.
    for (AgentSlot& a : impl_->agents)
        if (a.agent == &agent) return;
    AgentSlot slot;
    slot.agent = &agent;
    impl_->agents.push_back(slot);
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
    auto& list = impl_->agents;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->agent != &agent) continue;
        // Frees the agent's place in the crowd, so the others stop steering around it. An agent
        // not in the list is ignored, which lets both OnDisable and the destructor call this.
        if (it->index >= 0 && impl_->crowd) impl_->crowd->removeAgent(it->index);
        list.erase(it);
        return;
    }
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    if (!impl_->crowd) return;
    for (AgentSlot& a : impl_->agents)
        if (a.agent == &agent && a.index >= 0) {
            impl_->crowd->resetMoveTarget(a.index);
            a.requestedValid = false;
        }
}

// Enters an agent into the crowd at the mesh point nearest to its object. On failure the index
// stays -1 and FixedStep tries again at the next step. A radius of 0.5 and a height of 2 search 2
// m sideways and 4 m up and down.
void NavigationSystem::Impl::Place(AgentSlot& a) {
    NavMeshAgent& agent = *a.agent;
    dtPolyRef ref;
    Vector3 onMesh;
    Vector3 pos = agent.transform().position();
    if (!Nearest(pos, {agent.radius * 2.0f + 1.0f, agent.height + 2.0f, agent.radius * 2.0f + 1.0f}, ref, onMesh)) {
        agent.onMesh_ = false;
        WarnOffMesh(a);
        return;
    }
    dtCrowdAgentParams p{};
    p.radius = Mathf::Min(agent.radius, kMaxAgentRadius);
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = agent.speed;
    // With a radius of 0.5 the agent looks for neighbours within 6 m and for shortcuts along its
    // path within 15 m.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                    DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    float f[3];
    ToF(onMesh, f);
    a.index = crowd->addAgent(f, &p);
    if (a.index < 0) {
        Log::Error("NavMeshAgent on ", agent.sceneObject().Path(), ": the crowd is full (", kMaxAgents, " agents)");
        return;
    }
    // A new crowd agent has no target yet, so Request must hand over the destination even if it
    // was planned before.
    a.requestedValid = false;
    a.version = agent.transform().Version();
    agent.onMesh_ = true;
}

// Brings the crowd agent to a position, trying the cheap ways first: nothing if it is there
// already, then a slide that keeps the path, and last a jump that drops it.
void NavigationSystem::Impl::Follow(AgentSlot& a, Vector3 pos) {
    dtCrowdAgent* ag = crowd->getEditableAgent(a.index);
    Vector3 now = FromF(ag->npos);
    // The mesh lies below the object's origin, so a height difference smaller than the agent is
    // not movement.
    if (Flat(pos, now) < 1e-3f && Mathf::Abs(pos.y - now.y) < a.agent->height) return;
    float f[3];
    ToF(pos, f);
    NavMeshAgent& agent = *a.agent;
    const bool slid = Flat(pos, now) < kFollowLimit;
    if (slid) {
        // Slide the agent along the mesh to the object, keeping its path.
        ag->corridor.movePosition(f, query, &filter);
        // The corridor stops at the edges of the mesh, so its own position is taken over and not
        // the one asked for.
        dtVcopy(ag->npos, ag->corridor.getPos());
        if (Flat(FromF(ag->npos), pos) < kSlideReach) {
            agent.onMesh_ = true;
            return;
        }
    }
    // Comparing the nearest mesh point with the end of the slide tells an edge from a detour. For
    // a car 0.8 m outside the mesh the slide stops at the edge, the nearest point is there too,
    // and the path is kept. If the nearest point is elsewhere, something blocked the slide.
    dtPolyRef ref;
    Vector3 onMesh;
    if (!Nearest(pos, {agent.radius * 2.0f + 1.0f, agent.height + 2.0f, agent.radius * 2.0f + 1.0f}, ref, onMesh)) {
        agent.onMesh_ = false;
        WarnOffMesh(a);
        return;
    }
    // The slide stopped where the mesh ends (a car in the margin the bake keeps clear of walls
    // and edges): the agent is as near as it can be and keeps its path. Planning again here
    // would cost a path search every step while the car runs along a wall.
    if (slid && Flat(onMesh, FromF(ag->npos)) < kSlideReach) {
        agent.onMesh_ = true;
        return;
    }
    // Too far to slide, or blocked on the way (the object went through or over something):
    // jump there and plan again.
    ToF(onMesh, f);
    // The corridor shrinks to the new polygon, which drops the path. The boundary, neighbours and
    // velocities describe the old place and would steer the agent wrongly in the next update, so
    // they go as well.
    ag->corridor.reset(ref, f);
    dtVcopy(ag->npos, f);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->nneis = 0;
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    agent.onMesh_ = true;
    // FixedStep calls Request after Follow, so the new plan is asked for in this same step.
    a.requestedValid = false;
}

void NavigationSystem::Impl::Request(AgentSlot& a) {
    NavMeshAgent& agent = *a.agent;
    if (!agent.hasDestination_) return;
    const dtCrowdAgent* ag = crowd->getAgent(a.index);
    Vector3 here = FromF(ag->npos);
    if (a.requestedValid && !agent.destinationChanged_) return;
    if (a.requestedValid) {
        // A moving destination is re-planned only once it moved a few percent of the way.
        float moved = Vector3::Distance(agent.destination_, a.requested);
        // At 100 m the destination must move 5 m before a new search; at 4 m the share would be
        // 0.2 m, so the minimum of 0.5 m applies. On this return destinationChanged_ stays set and
        // the old request is kept, so small moves add up until they pass the limit.
        float limit = Mathf::Max(0.5f, kReplanFraction * Vector3::Distance(here, agent.destination_));
        if (moved < limit) return;
    }
    agent.destinationChanged_ = false;
    ++plans;
    dtPolyRef ref;
    Vector3 onMesh;
    if (!Nearest(agent.destination_, {2.0f, 4.0f, 2.0f}, ref, onMesh)) {
        // Without the reset the crowd would go on to the previous target. The failed point is
        // recorded like a planned one, so the mesh is not searched again until the destination
        // moves far enough.
        crowd->resetMoveTarget(a.index);
        agent.hasPath_ = false;
        a.requested = agent.destination_;
        a.requestedValid = true;
        if (!a.warned) Warn(a, "no path: the destination " + Metres(agent.destination_) + " is not on the navigation mesh");
        return;
    }
    float f[3];
    ToF(onMesh, f);
    crowd->requestMoveTarget(a.index, ref, f);
    // The raw destination is stored, not its point on the mesh, as the check above compares raw
    // positions.
    a.requested = agent.destination_;
    a.requestedValid = true;
}

// Copies the crowd's results into the agent, so it must run after the crowd's update.
void NavigationSystem::Impl::Publish(AgentSlot& a) {
    NavMeshAgent& agent = *a.agent;
    const dtCrowdAgent* ag = crowd->getAgent(a.index);
    agent.nextPosition_ = FromF(ag->npos);
    agent.velocity_ = FromF(ag->vel);
    // While a path is still being searched the agent may already steer, so those states count for
    // the velocity but not for hasPath_.
    bool planned = ag->targetState == DT_CROWDAGENT_TARGET_VALID || ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                   ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                   ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    agent.hasPath_ = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED && agent.hasDestination_) Warn(a, "no path to the destination");
    // Distance along the corners when the last one is the end of the path.
    float remaining = 1e30f;
    // The crowd holds only the next few corners, so on a long way the distance stays unknown
    // (1e30) until the end is among them. With 3 m to the first corner and 4 m on to the end the
    // result is 7.
    if (agent.hasPath_ && ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        remaining = 0.0f;
        Vector3 from = agent.nextPosition_;
        for (int i = 0; i < ag->ncorners; ++i) {
            Vector3 c = FromF(ag->cornerVerts + 3 * i);
            remaining += Vector3::Distance(from, c);
            from = c;
        }
    } else if (agent.hasPath_ && ag->ncorners == 0) {
        // No corner is left before the target, so the straight distance serves.
        remaining = Vector3::Distance(agent.nextPosition_, FromF(ag->targetPos));
    }
    agent.remainingDistance_ = remaining;
    // nvel is the velocity after avoidance but before the acceleration limit; velocity_ above is
    // the one after it.
    Vector3 desired = planned ? FromF(ag->nvel) : Vector3{};
    // An unknown distance is 1e30 and so does not stop the agent early.
    if (agent.hasPath_ && remaining <= agent.stoppingDistance) desired = {};
    agent.desiredVelocity_ = desired;
    if (agent.hasPath_) a.warned = false;
}

// [SECTION] step

void NavigationSystem::FixedStep(float dt) {
    Impl& m = *impl_;
    // Without a crowd the results of the last step would linger, and users of desiredVelocity()
    // would keep driving on them.
    if (!m.crowd) {
        for (AgentSlot& a : m.agents) {
            a.agent->desiredVelocity_ = {};
            a.agent->hasPath_ = false;
            a.agent->onMesh_ = false;
            if (a.agent->hasDestination_) m.Warn(a, "there is no navigation mesh in this scene");
        }
        return;
    }
    // The whole loop runs before the single crowd update, so avoidance sees every agent at its
    // current position and with its current target.
    for (AgentSlot& a : m.agents) {
        NavMeshAgent& agent = *a.agent;
        if (a.index < 0) m.Place(a);
        // Place can fail, so the index is tested again; the calls below need a valid one.
        if (a.index < 0) {
            agent.desiredVelocity_ = {};
            continue;
        }
        if (agent.warpRequested_) {
            agent.warpRequested_ = false;
            if (agent.updatePosition) agent.transform().SetPosition(agent.warpTo_);
            m.Follow(a, agent.warpTo_);
            // Taken after SetPosition, so the system's own write does not count as a move by other
            // code.
            a.version = agent.transform().Version();
        }
        // The object leads: a moved transform moves the agent.
        if (!agent.updatePosition || agent.transform().Version() != a.version) m.Follow(a, agent.transform().position());
        // Works on a copy, and hands it back only when a setting changed. Radius and height stay
        // as Place read them.
        dtCrowdAgentParams p = m.crowd->getAgent(a.index)->params;
        if (p.maxSpeed != agent.speed || p.maxAcceleration != agent.acceleration) {
            p.maxSpeed = agent.speed;
            p.maxAcceleration = agent.acceleration;
            m.crowd->updateAgentParameters(a.index, &p);
        }
        m.Request(a);
    }
    m.crowd->update(dt, nullptr);
    for (AgentSlot& a : m.agents) {
        if (a.index < 0) continue;
        m.Publish(a);
        NavMeshAgent& agent = *a.agent;
        if (agent.updatePosition && agent.hasPath_) {
            agent.transform().SetPosition(agent.nextPosition_);
            // Same rule as after a warp: without it Follow would run for every walker at each
            // step.
            a.version = agent.transform().Version();
        }
    }
}

// Added whatever the configuration says; without a mesh its step does little more than clear the
// agents' results.
OVERTAKE_REGISTER_SYSTEM(navigation, 35, [](World& w, const EngineConfig&) { w.AddSystem<NavigationSystem>(); })

}  // namespace engine
