#pragma once
// ContactTracker: finds, after each physics step, which collider pairs began to touch, stay
// inside a trigger or left it, by scanning Bullet's contact manifolds and comparing with the
// previous step; then delivers the callbacks (private to engine/physics).
//
// - A pair begins when a contact point with separation <= 0 appears; it lasts while its
//   manifold keeps any point (within Bullet's breaking distance), so resting contacts do not
//   flicker.
// - Per step, in this order: trigger enters and collision begins (in the order Bullet found
//   them), trigger stays, trigger exits.
// - Callbacks go to the active, enabled components of each collider's object and of its
//   body's object when that is another object. A pair whose collider was destroyed or
//   disabled (also by an earlier callback of the same step) is dropped without a callback.

#include "engine/core/NodePool.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {
class Component;
}

namespace engine::detail {

class PhysicsWorld;
struct ColliderRecord;

class ContactTracker {
public:
    void Scan(PhysicsWorld& world);
    void Deliver();
    /// Collider pairs touching (or inside a trigger) after the last scan.
    int TouchingPairs() const { return touching_; }

private:
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Pair {
        uint32_t lowId = 0, highId = 0;
        Ref<Collider> low, high;
        ColliderRecord* lowRec = nullptr;   ///< valid during the scan that saw the pair
        ColliderRecord* highRec = nullptr;
        bool trigger = false;
        bool active = false;
        bool overlap = false;
        uint64_t seen = 0;
    };
    struct StepPoint {
        uint64_t key;
        ContactPoint lowSide;  ///< as the lower-id collider sees it
    };
    struct Event {
        Kind kind;
        Ref<Collider> a, b;
        Vector3 velocityA, velocityB;
        size_t firstContact = 0, contactCount = 0;  ///< in the step's contacts, seen from a
    };

    void Send(Collider& receiver, Collider& other, const Event& e, bool fromB);

    // Pairs come and go every step in dense traffic: their nodes are recycled by a pool.
    using PairAllocator = NodePoolAllocator<std::pair<const uint64_t, Pair>>;
    NodePool pairNodes_;
    std::unordered_map<uint64_t, Pair, std::hash<uint64_t>, std::equal_to<uint64_t>, PairAllocator> pairs_{
        0, std::hash<uint64_t>(), std::equal_to<uint64_t>(), PairAllocator(pairNodes_)};
    // Buffers kept from step to step so a step with the same contacts allocates nothing.
    std::vector<uint64_t> seenOrder_;
    std::vector<StepPoint> points_;
    std::vector<Event> events_;
    std::vector<ContactPoint> contacts_;
    std::vector<Event> stays_;
    std::vector<std::pair<uint64_t, Event>> exits_;
    std::vector<Event> delivering_;
    std::vector<ContactPoint> deliveringContacts_;
    std::vector<Ref<Component>> targets_;
    Collision collision_;
    uint64_t stamp_ = 0;
    int touching_ = 0;
};

}  // namespace engine::detail
