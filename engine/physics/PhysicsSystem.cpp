/*
 * Connects the world's step and frame calls to the PhysicsWorld it owns. OnAttach creates that
 * object, so it must run before the calls that go through impl_.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/EngineSystems.h"

namespace engine {

PhysicsSystem::PhysicsSystem() = default;
// Defined here because unique_ptr needs the complete PhysicsWorld type to delete it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Of(const World* world) { return world ? world->GetSystem<PhysicsSystem>() : nullptr; }

void PhysicsSystem::OnAttach(World& world) { impl_ = std::make_unique<detail::PhysicsWorld>(world); }

void PhysicsSystem::FixedStep(float dt) { impl_->Step(dt); }

void PhysicsSystem::UpdateInput() {
    const TimeState& t = impl_->world().time();
    // Time 1.03 after a step at 1.02 with a 0.02 step gives 0.5. A zero step length skips the
    // division and gives 1.
    float alpha = t.fixedDeltaTime > 0.0f ? static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime) : 1.0f;
    impl_->WriteInterpolatedPoses(Mathf::Clamp01(alpha));
}

long long PhysicsSystem::stepCount() const { return impl_->steps(); }
int PhysicsSystem::touchingPairCount() const { return impl_->touchingPairs(); }

OVERTAKE_REGISTER_SYSTEM(physics, 30, [](World& w, const EngineConfig&) { w.AddSystem<PhysicsSystem>(); })

}  // namespace engine
