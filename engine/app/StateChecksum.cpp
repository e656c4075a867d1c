/*
 * Folds the fields of each object into one running 64-bit value, so the order of fields and
 * objects is part of the result.
 */
#include "engine/app/StateChecksum.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"

#include <cstring>

namespace engine {

namespace {
// FNV-1a over the bytes of each value.
struct Hash {
    uint64_t value = 0xcbf29ce484222325ULL;
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 0x100000001b3ULL;
    }
    void Float(float f) {
        // Hashing the bits, not the number, makes 0.0 and -0.0 differ although they compare equal.
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void Vector(Vector3 v) { Float(v.x), Float(v.y), Float(v.z); }
    void Rotation(Quaternion q) { Float(q.x), Float(q.y), Float(q.z), Float(q.w); }
};
}  // namespace

uint64_t StateChecksum::Of(const World& world) {
    Hash h;
    for (const auto& object : world.objects()) {
        const Transform& t = object->transform();
        const unsigned char active = object->activeInHierarchy() ? 1 : 0;
        h.Bytes(&active, 1);
        h.Vector(t.localPosition());
        h.Rotation(t.localRotation());
        h.Vector(t.localScale());
        // An object without a body adds nothing here, while a body at rest still adds six zero
        // floats, so gaining or losing one changes the byte stream.
        if (const RigidBody* body = object->GetComponent<RigidBody>()) {
            h.Vector(body->velocity());
            h.Vector(body->angularVelocity());
        }
    }
    return h.value;
}

}  // namespace engine
