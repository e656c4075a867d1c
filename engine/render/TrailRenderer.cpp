/*
 * Keeps a time-limited list of the object's positions, oldest at the front. Record drops expired
 * points there and moves or adds the newest at the back. Enabling and disabling both empty the
 * list, so a trail never bridges the gap between.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/data/Reflect.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
    t.Field("time", &TrailRenderer::time);
    t.Field("width", &TrailRenderer::width);
    t.Field("color", &TrailRenderer::color);
    t.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
}
OVERTAKE_REGISTER_COMPONENT(TrailRenderer)

void TrailRenderer::OnEnable() {
    points_.clear();
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Add(this);
}

void TrailRenderer::OnDisable() {
    points_.clear();
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Remove(this);
}

void TrailRenderer::Record(double now) {
    while (!points_.empty() && now - points_.front().time > static_cast<double>(time)) points_.pop_front();
    Vector3 p = transform().position();
    // The newest point follows the object; a new one is kept once the object has moved on.
    if (points_.size() >= 2 &&
        Vector3::Distance(points_[points_.size() - 2].position, p) < minVertexDistance) {
        points_.back() = {p, now};
        return;
    }
    points_.push_back({p, now});
}

}  // namespace engine
