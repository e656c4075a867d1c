#include "game/arena/AITargeting.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/World.h"
#include "game/setup/Tags.h"

#include <cstdint>
#include <unordered_map>

using namespace engine;

namespace {
constexpr float kReachAbove = 2.0f;  // metres a target's pivot may stand above the mesh (a car, a jump)

/// Whether a target at `at` stands on the current world's mesh (Reachable but for its object
/// being active).
bool OnMesh(Vector3 at) {
    Vector3 onMesh;
    if (!NavMesh::SamplePosition(at, kReachAbove + AITargeting::ReachSlack, onMesh)) return false;
    const Vector3 off = at - onMesh;
    return off.y <= kReachAbove && off.y >= -1.0f && Vector3(off.x, 0.0f, off.z).Magnitude() <= AITargeting::ReachSlack;
}

/// OnMesh's answers for the targets asked about while nothing moved: the cars of an arena
/// pick their targets in the same physics step, each weighing every other car, so one answer
/// per target serves them all. An answer holds for its target's place (kept beside it) in
/// one world's mesh; all are dropped once any transform moves or any mesh changes.
class ReachMemo {
public:
    bool OnMeshAt(const Transform& target) {
        const Vector3 at = target.position();
        const World* world = World::Current();
        if (world != world_ || Transform::LatestVersion() != transforms_ || NavMesh::Version() != mesh_) {
            answers_.clear();
            world_ = world;
            transforms_ = Transform::LatestVersion();
            mesh_ = NavMesh::Version();
        }
        auto [it, added] = answers_.try_emplace(&target);
        Answer& a = it->second;
        // Another target at the same address (one destroyed, one made since) must stand at the same place too.
        if (added || !(a.at == at)) a = {at, OnMesh(at)};
        return a.onMesh;
    }

private:
    struct Answer {
        Vector3 at;
        bool onMesh = false;
    };
    const World* world_ = nullptr;
    uint64_t transforms_ = 0, mesh_ = 0;  ///< Transform::LatestVersion() and NavMesh::Version() of the answers
    std::unordered_map<const Transform*, Answer> answers_;
};
}  // namespace

std::vector<Ref<RigidBody>> AITargeting::Candidates(World& world, const std::string& carName) {
    // Every car of an arena asks at its Start, all in the same pass: the world's bodies are
    // walked once for them all (a walk of every component), each car filters the list.
    static const World* listWorld = nullptr;
    static uint64_t listVersion = 0;
    static std::vector<Ref<RigidBody>> bodies;  // the world's, active or not, in its order
    const uint64_t version = world.TypeVersion(RigidBody::StaticType());
    if (listWorld != &world || listVersion != version) {
        bodies.clear();
        for (RigidBody* body : world.FindObjectsOfType<RigidBody>(true)) bodies.emplace_back(body);
        listWorld = &world;
        listVersion = version;
    }
    std::vector<Ref<RigidBody>> out;
    for (const Ref<RigidBody>& body : bodies) {
        if (!body) continue;
        SceneObject& o = body->sceneObject();
        if (!o.activeInHierarchy() || o.transform().parent() || o.name() == carName) continue;
        out.push_back(body);
    }
    return out;
}

bool AITargeting::Reachable(const Transform& target) {
    static ReachMemo memo;
    return target.sceneObject().activeInHierarchy() && memo.OnMeshAt(target);
}

Transform* AITargeting::Pick(const std::vector<Ref<RigidBody>>& candidates, float aggression) {
    Transform* player = nullptr;
    std::vector<Transform*> others;
    for (const Ref<RigidBody>& body : candidates) {
        if (!body || !Reachable(body->transform())) continue;
        if (body->sceneObject().CompareTag(Tag::Player))
            player = &body->transform();
        else
            others.push_back(&body->transform());
    }
    if (player && (others.empty() || Random::Value() < aggression)) return player;
    if (others.empty()) return nullptr;
    return others[static_cast<size_t>(Random::Range(0, static_cast<int>(others.size())))];
}

Vector3 AITargeting::WaitingPoint(const Transform& car) {
    Vector3 centre;
    return NavMesh::SamplePosition(Vector3::Zero(), 10.0f, centre) ? centre : car.position();
}

void AITargeting::Toward(NavMeshAgent& agent, const Transform& car, Vector3 destination, const Follow& how, float dt,
                         float& steerInput, float& motorInput) {
    agent.SetMovingDestination(destination);
    // Back at the car's origin; left alone when it is there already, since a moved transform
    // makes the next ray query hand every pose over to the physics world again.
    if (!(agent.transform().localPosition() == Vector3::Zero())) agent.transform().SetLocalPosition(Vector3::Zero());
    Vector3 d = car.InverseTransformDirection(agent.desiredVelocity());
    if (d.SqrMagnitude() < 1e-4f) {
        // No way along the mesh (the car itself is off it, on a ramp or pushed aside): head
        // straight for the destination; the edge probe keeps it on the floor.
        d = car.InverseTransformDirection(destination - car.position());
        d.y = 0.0f;
        d = d.SqrMagnitude() > 1e-4f ? d.Normalized() : Vector3::Zero();
    }
    const float ease = how.steerLag > 0.0f ? Mathf::Clamp01(dt / how.steerLag) : 1.0f;
    steerInput = Mathf::LerpUnclamped(steerInput, Mathf::Clamp(d.x * how.steerGain + how.raySteer, -1.0f, 1.0f), ease);
    motorInput = Mathf::Clamp(d.z, how.minThrottle, 1.0f) * how.throttle;
}
