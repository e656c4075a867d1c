#include "game/arena/AITargeting.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/World.h"

using namespace engine;

std::vector<Ref<RigidBody>> AITargeting::Candidates(World& world, const std::string& carName) {
    std::vector<Ref<RigidBody>> out;
    for (RigidBody* body : world.FindObjectsOfType<RigidBody>()) {
        SceneObject& o = body->sceneObject();
        if (o.transform().parent() || o.name() == carName) continue;
        out.emplace_back(body);
    }
    return out;
}

Transform* AITargeting::Pick(const std::vector<Ref<RigidBody>>& candidates) {
    bool anyActive = false;
    for (const Ref<RigidBody>& body : candidates)
        if (body && body->sceneObject().activeInHierarchy()) anyActive = true;
    if (!anyActive) return nullptr;
    while (true) {
        const Ref<RigidBody>& body =
            candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
        if (body && body->sceneObject().activeInHierarchy()) return &body->transform();
    }
}

void AITargeting::Follow(NavMeshAgent& agent, const Transform& car, const Transform& target, float raySteer,
                         bool reversing, float minThrottle, float dt, float& steerInput, float& motorInput) {
    agent.SetMovingDestination(target.position());
    // Back at the car's origin; left alone when it is there already, since a moved transform
    // makes the next ray query hand every pose over to the physics world again.
    if (!(agent.transform().localPosition() == Vector3::Zero())) agent.transform().SetLocalPosition(Vector3::Zero());
    const Vector3 d = car.InverseTransformDirection(agent.desiredVelocity());
    if (!reversing)
        steerInput = Mathf::LerpUnclamped(steerInput, Mathf::Clamp(d.x + raySteer, -1.0f, 1.0f), Mathf::Clamp01(20.0f * dt));
    else
        steerInput = Mathf::Clamp(raySteer - d.x, -1.0f, 1.0f);
    motorInput = Mathf::Clamp(d.z, minThrottle, 1.0f);
}
