#include "game/arena/AICarRadarPicture.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

using namespace engine;

std::shared_ptr<AICarRadarPicture> AICarRadarPicture::For(const World* world) {
    // One world at a time has arena cars; another world's cars simply make their own.
    static std::weak_ptr<AICarRadarPicture> shared;
    std::shared_ptr<AICarRadarPicture> picture = shared.lock();
    if (!picture || picture->world_ != world) {
        picture = std::make_shared<AICarRadarPicture>();
        picture->world_ = world;
        shared = picture;
    }
    return picture;
}

int AICarRadarPicture::Slot(RigidBody& body) {
    const auto [it, added] = slotOf_.try_emplace(&body, static_cast<int>(bodies_.size()));
    if (added) {
        bodies_.emplace_back(&body);
        stale_ = true;
    } else if (Ref<RigidBody>& held = bodies_[static_cast<size_t>(it->second)]; held.Get() != &body) {
        held = &body;  // a body made where a destroyed one was: the slot is the new body's
        stale_ = true;
    }
    return it->second;
}

void AICarRadarPicture::Update() {
    if (!stale_ && takenAt_ == Transform::LatestVersion()) return;
    byX_.clear();
    unplaced_.clear();
    for (size_t slot = 0; slot < bodies_.size(); ++slot) {
        const RigidBody* body = bodies_[slot].Get();
        if (!body) continue;
        const Vector3 at = body->transform().position();
        const Place place{at.x, at.y, at.z, static_cast<int>(slot)};
        const bool finite = std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
        (finite ? byX_ : unplaced_).push_back(place);
    }
    std::sort(byX_.begin(), byX_.end(), [](const Place& a, const Place& b) { return a.x < b.x || (a.x == b.x && a.slot < b.slot); });
    lowY_ = byX_.empty() ? 0.0f : byX_.front().y;
    highY_ = lowY_;
    for (const Place& p : byX_) {
        lowY_ = std::min(lowY_, p.y);
        highY_ = std::max(highY_, p.y);
    }
    // Reading positions brings world caches up to date without stamping a change.
    takenAt_ = Transform::LatestVersion();
    stale_ = false;
}
