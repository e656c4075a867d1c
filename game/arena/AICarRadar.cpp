#include "game/arena/AICarRadar.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/arena/AICarRadarPicture.h"
#include "game/arena/AIObstacleRays.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace engine;

namespace {
constexpr float kMarginMetres = 0.01f;  // the first look's bounds widened by a centimetre ...
constexpr float kMarginShare = 1e-3f;   // ... and a thousandth of the pair's distance (rounding is a millionth)

/// This car's axes for a cheap first look at each other car: its place in this car's own
/// space from three dot products (what InverseTransformPoint gives, within rounding), and
/// the bounds outside which a pair changes nothing in a scan. A car that may push this one,
/// may be against its nose or may be in sight nearer than the nearest so far gets the exact
/// tests; in a crowd most cars are behind or beside it and cost only this look.
class FirstLook {
public:
    explicit FirstLook(const Transform& car) {
        const Vector3 s = car.lossyScale();
        // A zero scale has no inverse worth bounding: every pair then takes the exact tests.
        usable_ = Mathf::Abs(s.x) > 1e-6f && Mathf::Abs(s.y) > 1e-6f && Mathf::Abs(s.z) > 1e-6f;
        if (!usable_) return;
        right_ = car.right() / s.x;
        up_ = car.up() / s.y;
        forward_ = car.forward() / s.z;
    }

    /// Whether the car `offset` away (its pivot minus this one's, world metres) may count:
    /// push this car from nearer than `pusherReach` (flat), be against the nose (while no
    /// push has been seen yet) or be in the cone of sight nearer than `sightReach`. Never
    /// false for a pair the exact tests would take; true for anything not a number.
    bool MayCount(Vector3 offset, float pusherReach, float sightReach, bool pushSeen, float tanSee) const {
        if (!usable_) return true;
        const float margin = kMarginMetres + kMarginShare * (Mathf::Abs(offset.x) + Mathf::Abs(offset.y) + Mathf::Abs(offset.z));
        const float pushed = pusherReach + margin;
        if (!(offset.x * offset.x + offset.z * offset.z >= pushed * pushed)) return true;
        const float z = Vector3::Dot(forward_, offset);
        if (z <= -margin) return false;  // behind: neither against the nose nor in sight
        const float x = Vector3::Dot(right_, offset);
        if (!pushSeen && z <= AICarRadar::PushReach + margin && Mathf::Abs(x) <= AICarRadar::PushHalfWidth + margin &&
            Mathf::Abs(Vector3::Dot(up_, offset)) < 1.5f + margin)
            return true;
        if (Mathf::Abs(x) > z * tanSee + margin) return false;  // outside the cone of sight
        const float sight = sightReach + margin;
        return !(x * x + z * z >= sight * sight);
    }

private:
    Vector3 right_, up_, forward_;  ///< this car's axes divided by its scale
    bool usable_ = false;
};

constexpr size_t kNone = std::numeric_limits<size_t>::max();

/// Whether a pair at `distance` and list index `index` comes before the best so far: nearer,
/// or as near and earlier in the list (so that the order the cars are met in does not matter).
bool Before(float distance, size_t index, float best, size_t bestIndex) {
    return distance < best || (distance == best && bestIndex != kNone && index < bestIndex);
}

/// One scan's state: the cars met so far and what they gave.
class Scanning {
public:
    Scanning(const Transform& car, Vector3 velocity, const Transform* target, float range)
        : car_(car), look_(car), here_(car.position()), velocity_(velocity), target_(target), range_(range),
          tanSee_(std::tan(AICarRadar::SeeAngle * Mathf::Deg2Rad)), nearest_(range), nearestPusher_(AICarRadar::PushedReach) {}

    Vector3 here() const { return here_; }
    /// The car's own units of sight a car must be within to count: the nearest in sight so far.
    float sightReach() const { return nearest_; }

    /// The car `index` of the list, at `there` (its position now).
    void Meet(const RigidBody& body, size_t index, Vector3 there) {
        if (!look_.MayCount(there - here_, nearestPusher_, nearest_, out.pushing, tanSee_)) return;
        if (!body.sceneObject().activeInHierarchy()) return;
        // Against this car and closing on it (or holding a push): it is pushing this car.
        Vector3 between = here_ - there;
        between.y = 0.0f;
        const float apart = between.Magnitude();
        const float closing = apart > 1e-3f ? Vector3::Dot(body.velocity(), between / apart) : 0.0f;
        const float fleeing = apart > 1e-3f ? Vector3::Dot(velocity_, between / apart) : 0.0f;
        if (Before(apart, index, nearestPusher_, pusherIndex_) && closing > AICarRadar::PushedSpeed &&
            closing >= fleeing - AICarRadar::PushedSpeed) {
            nearestPusher_ = apart;
            pusherIndex_ = index;
            out.pushedBy = const_cast<RigidBody*>(&body);
        }
        const Vector3 local = car_.InverseTransformPoint(there);
        if (local.z <= 0.0f) return;
        // A car already dropping over the edge is no longer pushed.
        if (local.z <= AICarRadar::PushReach && std::abs(local.x) <= AICarRadar::PushHalfWidth && std::abs(local.y) < 1.5f)
            out.pushing = true;
        if (&body.transform() == target_ || std::abs(local.x) > local.z * tanSee_) return;
        const float distance = Vector3(local.x, 0.0f, local.z).Magnitude();
        if (!Before(distance, index, nearest_, nearestIndex_)) return;
        nearest_ = distance;
        nearestIndex_ = index;
        // Like a tight ray's hit: a car on the right steers left, harder the nearer it is.
        out.steer = AIObstacleRays::RayTerm(local.x >= 0.0f ? -1.0f : 1.0f, distance, range_);
    }

    AICarRadar::Result out;

private:
    const Transform& car_;
    const FirstLook look_;
    const Vector3 here_, velocity_;
    const Transform* target_;
    const float range_, tanSee_;
    float nearest_, nearestPusher_;
    size_t nearestIndex_ = kNone, pusherIndex_ = kNone;
};

/// How far across x and z from the car the cars that may still count lie: its push reach
/// and its sight (as near as the nearest car in sight so far) lie in a cylinder round its up
/// axis, which crosses the picture's band of heights over a bounded stretch of x and z unless
/// the car lies on its side or roof (not bounded then).
class ReachAcross {
public:
    ReachAcross(const Transform& car, Vector3 here, const AICarRadarPicture& picture) {
        const Vector3 s = car.lossyScale();
        across_ = Mathf::Max(Mathf::Abs(s.x), Mathf::Abs(s.z));
        const float any = Mathf::Max(across_, Mathf::Abs(s.y));
        // A push in front: its local offset is within the box PushReach x PushHalfWidth x 1.5 m.
        const float box = std::sqrt(AICarRadar::PushReach * AICarRadar::PushReach +
                                    AICarRadar::PushHalfWidth * AICarRadar::PushHalfWidth + 1.5f * 1.5f);
        push_ = Mathf::Max(AICarRadar::PushedReach, box * any);
        up_ = car.up();
        const float dy = Mathf::Max(Mathf::Abs(picture.highY() - here.y), Mathf::Abs(picture.lowY() - here.y));
        bounded_ = up_.y > 0.1f && std::isfinite(here.x) && std::isfinite(here.z) && std::isfinite(dy) && std::isfinite(push_) &&
                   std::isfinite(across_);
        dy_ = dy;
    }
    bool bounded() const { return bounded_; }

    /// Metres across x and z for a sight of `sight` (the car's own units, as its scan measures).
    void Widths(float sight, float& x, float& z) const {
        const float reach = Mathf::Max(push_, sight * across_) * 1.01f + 0.01f;
        // Along the axis the cylinder climbs up.y per metre and drifts up.x and up.z.
        const float climb = (dy_ + reach) / up_.y;
        x = (reach + Mathf::Abs(up_.x) * climb) * 1.01f + 0.01f;
        z = (reach + Mathf::Abs(up_.z) * climb) * 1.01f + 0.01f;
    }

private:
    Vector3 up_;
    float across_ = 1.0f, push_ = 0.0f, dy_ = 0.0f;
    bool bounded_ = false;
};

/// Brings the sight's map of the list up to date: remapped when the list changed.
void Map(const std::vector<Ref<RigidBody>>& cars, AICarRadar::Sight& sight) {
    AICarRadarPicture& picture = *sight.picture;
    bool same = sight.listed.size() == cars.size();
    for (size_t i = 0; same && i < cars.size(); ++i) same = cars[i].Get() == sight.listed[i];
    if (!same) {
        sight.listed.assign(cars.size(), nullptr);
        sight.indexOfSlot.clear();
        for (size_t i = 0; i < cars.size(); ++i) {
            RigidBody* body = cars[i].Get();
            if (!body) continue;
            sight.listed[i] = body;
            const size_t slot = static_cast<size_t>(picture.Slot(*body));
            if (slot >= sight.indexOfSlot.size()) sight.indexOfSlot.resize(slot + 1, -1);
            if (sight.indexOfSlot[slot] < 0) sight.indexOfSlot[slot] = static_cast<int>(i);
        }
    }
    sight.indexOfSlot.resize(picture.slots(), -1);  // slots other radars added: not in this list
}
}  // namespace

AICarRadar::Result AICarRadar::Scan(const Transform& car, Vector3 velocity, const std::vector<Ref<RigidBody>>& cars,
                                    const Transform* target, float range) {
    Scanning scan(car, velocity, target, range);
    for (size_t i = 0; i < cars.size(); ++i)
        if (const RigidBody* body = cars[i].Get()) scan.Meet(*body, i, body->transform().position());
    return scan.out;
}

AICarRadar::Result AICarRadar::Scan(const Transform& car, Vector3 velocity, const std::vector<Ref<RigidBody>>& cars,
                                    const Transform* target, float range, Sight& sight) {
    if (!sight.picture) sight.picture = AICarRadarPicture::For(car.sceneObject().world());
    Map(cars, sight);
    AICarRadarPicture& picture = *sight.picture;
    picture.Update();
    Scanning scan(car, velocity, target, range);
    const Vector3 here = scan.here();
    const ReachAcross reach(car, here, picture);
    if (!reach.bounded()) return Scan(car, velocity, cars, target, range);
    auto meet = [&](const AICarRadarPicture::Place& p) {
        const int index = sight.indexOfSlot[static_cast<size_t>(p.slot)];
        if (index >= 0) scan.Meet(*sight.listed[static_cast<size_t>(index)], static_cast<size_t>(index), {p.x, p.y, p.z});
    };
    for (const AICarRadarPicture::Place& p : picture.unplaced()) meet(p);
    // Outward from the car's x, the nearer side first: the reach shrinks as nearer cars come
    // into sight, and the walk ends where neither side is within it.
    const std::vector<AICarRadarPicture::Place>& byX = picture.byX();
    const auto first = std::lower_bound(byX.begin(), byX.end(), here.x,
                                        [](const AICarRadarPicture::Place& p, float x) { return p.x < x; });
    size_t right = static_cast<size_t>(first - byX.begin()), left = right;  // next: byX[right], byX[left - 1]
    float sightAt = scan.sightReach(), wx, wz;
    reach.Widths(sightAt, wx, wz);
    for (;;) {
        if (scan.sightReach() != sightAt) reach.Widths(sightAt = scan.sightReach(), wx, wz);
        const bool rightIn = right < byX.size() && byX[right].x - here.x <= wx;
        const bool leftIn = left > 0 && here.x - byX[left - 1].x <= wx;
        if (!rightIn && !leftIn) break;
        const bool takeRight = rightIn && (!leftIn || byX[right].x - here.x <= here.x - byX[left - 1].x);
        const AICarRadarPicture::Place& p = takeRight ? byX[right++] : byX[--left];
        if (Mathf::Abs(p.z - here.z) <= wz) meet(p);
    }
    return scan.out;
}

