// ContactTracker: trigger and collision events from Bullet's manifolds, and their delivery.

#include "engine/physics/detail/ContactTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>

namespace engine::detail {

namespace {

// The low id fills the upper 32 bits, so sorting by key orders by low id, then high id. Ids 3 and
// 7 give 3 × 2^32 + 7. The cast must come before the shift, which would not fit 32 bits.
uint64_t Key(uint32_t low, uint32_t high) { return (static_cast<uint64_t>(low) << 32) | high; }

// A collider without a body counts as standing still. A dynamic body answers with the
// impactVelocity stored in its record, not its current velocity.
btVector3 VelocityOf(const ColliderRecord& c) {
    const BodyRecord* b = c.body;
    if (!b || !b->body) return {0, 0, 0};
    return b->kinematic ? b->body->getLinearVelocity() : b->impactVelocity;
}

bool Usable(const Ref<Collider>& r) {
    Collider* c = r.Get();
    return c && c->isActiveAndEnabled();
}

}  // namespace

// Rebuilds the event list from the current manifolds: gather pairs and points, sort the points,
// then compare each pair with its previous state. Enters come first, then trigger stays, then
// exits. Events of an earlier scan that were not delivered are dropped here.
void ContactTracker::Scan(PhysicsWorld& world) {
    ++stamp_;
    seenOrder_.clear();
    points_.clear();
    events_.clear();
    contacts_.clear();
    btDispatcher& d = *world.dynamics().getDispatcher();
    const int manifolds = d.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* mf = d.getManifoldByIndexInternal(m);
        const int n = mf->getNumContacts();
        // Bullet can keep a manifold without points while only the bounds overlap. Skipping it
        // leaves the pair unseen, so it ends below.
        if (n == 0) continue;
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& pt = mf->getContactPoint(i);
            ColliderRecord* ca = ResolveCollider(mf->getBody0(), pt.m_index0);
            ColliderRecord* cb = ResolveCollider(mf->getBody1(), pt.m_index1);
            if (!ca || !cb || ca->dead || cb->dead || ca == cb) continue;
            // Ordering by id gives two colliders the same key whichever one Bullet lists first.
            bool swapped = ca->id > cb->id;
            ColliderRecord* low = swapped ? cb : ca;
            ColliderRecord* high = swapped ? ca : cb;
            uint64_t key = Key(low->id, high->id);
            auto [it, fresh] = pairs_.try_emplace(key);
            Pair& p = it->second;
            // The references and the trigger flag are taken once and hold for as long as the pair
            // stays in pairs_.
            if (fresh) {
                p.lowId = low->id;
                p.highId = high->id;
                p.low = low->collider;
                p.high = high->collider;
                p.trigger = low->trigger || high->trigger;
            }
            // The record pointers are renewed on every point, and are read below only for pairs
            // seen in this scan.
            p.lowRec = low;
            p.highRec = high;
            // A pair can have many points. The first one in a scan resets overlap and queues the
            // key once, so the pair yields at most one enter or stay.
            if (p.seen != stamp_) {
                p.seen = stamp_;
                p.overlap = false;
                seenOrder_.push_back(key);
            }
            if (pt.getDistance() <= 0.0f) p.overlap = true;
            // Only a collision enter carries contacts, so points are kept just for pairs that are
            // not yet active.
            if (!p.trigger && !p.active) {
                // Bullet's normal points from body1 to body0: towards ca.
                btVector3 n = swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                // The contact is stored from the low collider's side, with the normal pointing
                // towards it; Send mirrors it for the other side.
                ContactPoint cp;
                cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                cp.normal = FromBt(n);
                cp.separation = pt.getDistance();
                cp.thisCollider = low->collider;
                cp.otherCollider = high->collider;
                points_.push_back({key, cp});
            }
        }
    }

    // A pair's points together, in the order Bullet found them.
    std::stable_sort(points_.begin(), points_.end(), [](const StepPoint& a, const StepPoint& b) { return a.key < b.key; });

    // Begins and stays, in the order Bullet found the pairs.
    stays_.clear();
    touching_ = 0;
    for (uint64_t key : seenOrder_) {
        Pair& p = pairs_[key];
        // Starting needs a point at distance 0 or less, but an active pair lasts while Bullet
        // reports any point. A new pair at 0.01 does not start; one that touched and drifted back
        // to 0.01 stays active, which prevents repeated enters.
        bool now = p.active || p.overlap;
        if (now && !p.active) {
            // The contacts are recorded as an offset into contacts_, because a pointer could
            // dangle when the vector grows.
            Event e{p.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, p.low, p.high, {}, {}, contacts_.size(), 0};
            if (!p.trigger) {
                e.velocityA = FromBt(VelocityOf(*p.lowRec));
                e.velocityB = FromBt(VelocityOf(*p.highRec));
                // The points are sorted by key, so a binary search finds the pair's first one and
                // the loop stops at the next key. Points with positive separation are included.
                auto first = std::lower_bound(points_.begin(), points_.end(), key,
                                              [](const StepPoint& sp, uint64_t k) { return sp.key < k; });
                for (auto it = first; it != points_.end() && it->key == key; ++it) contacts_.push_back(it->lowSide);
                e.contactCount = contacts_.size() - e.firstContact;
            }
            events_.push_back(std::move(e));
        } else if (now && p.trigger) {
            stays_.push_back({Kind::TriggerStay, p.low, p.high, {}, {}, {}});
        }
        p.active = now;
        touching_ += now ? 1 : 0;
    }
    for (Event& e : stays_) events_.push_back(std::move(e));

    // Exits: active pairs Bullet no longer reports. Pairs of destroyed colliders go quietly.
    exits_.clear();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.seen == stamp_) {
            ++it;
            continue;
        }
        // Only triggers report an exit; a collision pair just disappears. Once erased, a pair that
        // meets again starts fresh and enters again.
        if (p.active && p.trigger && p.low && p.high) exits_.push_back({it->first, {Kind::TriggerExit, p.low, p.high, {}, {}, {}}});
        it = pairs_.erase(it);
    }
    // Sorting makes the exit order independent of how pairs_ iterates. Keys are unique, so no tie
    // can arise.
    std::sort(exits_.begin(), exits_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, e] : exits_) events_.push_back(std::move(e));
}

void ContactTracker::Deliver() {
    // Callbacks may destroy objects or disable colliders: every event re-checks both sides.
    // The events are taken out first: a callback may start another query, never another step.
    delivering_.swap(events_);
    // Both lists must be swapped together, since the events hold offsets into the contacts.
    deliveringContacts_.swap(contacts_);
    events_.clear();
    contacts_.clear();
    for (const Event& e : delivering_) {
        if (!Usable(e.a) || !Usable(e.b)) continue;
        Send(*e.a.Get(), *e.b.Get(), e, false);
        // The first side's callbacks may have removed or disabled either collider, so the second
        // side is checked afresh.
        if (!Usable(e.a) || !Usable(e.b)) continue;
        Send(*e.b.Get(), *e.a.Get(), e, true);
    }
    delivering_.clear();
    deliveringContacts_.clear();
}

// Targets are copied as references before any callback runs, so callbacks can change the component
// lists without upsetting the loop. The buffers targets_ and collision_ are shared between calls,
// so Send must not be re-entered.
void ContactTracker::Send(Collider& receiver, Collider& other, const Event& e, bool fromB) {
    // Receivers: the collider's object, then its body's object when that is another object.
    std::vector<Ref<Component>>& targets = targets_;
    targets.clear();
    SceneObject& own = receiver.sceneObject();
    for (auto& c : own.components()) targets.emplace_back(c.get());
    RigidBody* body = receiver.attachedRigidbody();
    if (body && &body->sceneObject() != &own)
        for (auto& c : body->sceneObject().components()) targets.emplace_back(c.get());

    const Kind kind = e.kind;
    Collision& collision = collision_;
    if (kind == Kind::CollisionEnter) {
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.sceneObject = collision.rigidbody ? &collision.rigidbody->sceneObject() : &other.sceneObject();
        // This is the receiver's velocity minus the other's. With A at 5 along x and B at rest, A
        // receives 5 and B receives -5.
        collision.relativeVelocity = fromB ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        const auto first = deliveringContacts_.begin() + static_cast<std::ptrdiff_t>(e.firstContact);
        collision.contacts.assign(first, first + static_cast<std::ptrdiff_t>(e.contactCount));
        if (fromB)
            for (ContactPoint& cp : collision.contacts) {
                // Flipping the normal makes it point towards the receiver for side B as well.
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
    }
    Ref<Collider> otherRef(&other);
    for (Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        // An earlier target's callback may have destroyed this component or the other collider, so
        // both are tested before each call.
        if (!c || !c->isActiveAndEnabled() || !otherRef) continue;
        switch (kind) {
            case Kind::TriggerEnter: c->OnTriggerEnter(other); break;
            case Kind::TriggerStay: c->OnTriggerStay(other); break;
            case Kind::TriggerExit: c->OnTriggerExit(other); break;
            case Kind::CollisionEnter: c->OnCollisionEnter(collision); break;
        }
    }
}

}  // namespace engine::detail
