/*
 * Defines ContactLog's Reflect and registration once, outside the header that several test files
 * include.
 */
#include "engine/data/Reflect.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
void ContactLog::Reflect(engine::TypeBuilder<ContactLog>&) {}
}  // namespace physics_test

namespace physics_test {
OVERTAKE_REGISTER_COMPONENT(ContactLog)
}
