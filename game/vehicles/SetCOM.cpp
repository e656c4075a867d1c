/*
 * The centre of mass is set once, so moving the marker later changes nothing; without a body or
 * marker it is left alone.
 */
#include "game/vehicles/SetCOM.h"

#include "engine/data/Reflect.h"
#include "engine/physics/RigidBody.h"

using namespace engine;

void SetCOM::Reflect(TypeBuilder<SetCOM>& t) { t.Field("COM", &SetCOM::COM); }

OVERTAKE_REGISTER_COMPONENT(SetCOM)

void SetCOM::Start() {
    RigidBody* body = GetComponent<RigidBody>();
    if (body && COM) body->centerOfMass = Vector3::Scale(COM->localPosition(), transform().localScale());
}
