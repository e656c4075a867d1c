#include "game/arena/AITargeting.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/World.h"
#include "game/setup/Tags.h"

using namespace engine;

namespace {
constexpr float kReachAbove = 2.0f;  // metres a target's pivot may stand above the mesh (a car, a jump)
}

std::vector<Ref<RigidBody>> AITargeting::Candidates(World& world, const std::string& carName) {
    std::vector<Ref<RigidBody>> out;
    for (RigidBody* body : world.FindObjectsOfType<RigidBody>()) {
        SceneObject& o = body->sceneObject();
        if (o.transform().parent() || o.name() == carName) continue;
        out.emplace_back(body);
    }
    return out;
}

bool AITargeting::Reachable(const Transform& target) {
    if (!target.sceneObject().activeInHierarchy()) return false;
    const Vector3 at = target.position();
    Vector3 onMesh;
    if (!NavMesh::SamplePosition(at, kReachAbove + ReachSlack, onMesh)) return false;
    const Vector3 off = at - onMesh;
    return off.y <= kReachAbove && off.y >= -1.0f && Vector3(off.x, 0.0f, off.z).Magnitude() <= ReachSlack;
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
