/*
 * Turns the camera's placement and lens fields into view and projection matrices, and converts
 * points between world, viewport and screen. World to screen goes through the matrices; the way
 * back rebuilds a direction from field of view and aspect, then scales it by depth. The camera
 * caches no results, so each call reflects the current fields, transform and Screen size. Enabling
 * and disabling registers the camera with the RenderSystem, which also picks the main camera.
 */
#include "engine/render/Camera.h"
#include "engine/core/Mathf.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/RenderEnumNames.h"
#include "engine/scene/World.h"

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("depth", &Camera::depth);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("rect", &Camera::rect);
    t.Field("cullingMask", &Camera::cullingMask);
}
OVERTAKE_REGISTER_COMPONENT(Camera)

Camera* Camera::main() {
    World* world = World::Current();
    if (!world) return nullptr;
    if (RenderSystem* rs = world->GetSystem<RenderSystem>()) return rs->MainCamera();
    return nullptr;
}

void Camera::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Add(this);
}

void Camera::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Remove(this);
}

float Camera::EffectiveFarClipPlane() const {
    // The near plane gets the same floor as in projectionMatrix, and the far plane stays at least
    // 0.01 beyond it, so the depth range cannot collapse. With near 0.3, far 1000 and a scale of
    // 0.5 the result is 500; with far 0 it is 0.31.
    float nearPlane = Mathf::Max(nearClipPlane, 0.001f);
    return Mathf::Max(farClipPlane * QualitySettings::Current().drawDistanceScale, nearPlane + 0.01f);
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty rectangle reports a square aspect instead of dividing by zero.
    return (r.width > 0.0f && r.height > 0.0f) ? r.width / r.height : 1.0f;
}

bool Camera::HasFlareLayer() const {
    FlareLayer* layer = GetComponent<FlareLayer>();
    return layer && layer->enabled();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The game's camera looks along +z; GL view space looks along -z.
    Matrix4x4 placement = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::One());
    // The placement is built with unit scale, so scaling the object does not distort the view. A
    // point 5 m ahead has z = 5 after the inverse and -5 after the flip.
    return Matrix4x4::Scale({1, 1, -1}) * placement.Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1.0f, 179.0f), aspect(), Mathf::Max(nearClipPlane, 0.001f),
                                  EffectiveFarClipPlane());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    float clip[4];
    (projectionMatrix() * worldToCameraMatrix()).Transform(world, clip);
    float w = clip[3];
    // A point in the camera's own plane has w near 0. Keeping the sign while enforcing a minimum
    // size avoids dividing by zero without mirroring the point.
    if (Mathf::Abs(w) < 1e-6f) w = w < 0.0f ? -1e-6f : 1e-6f;
    // The returned z is metres along forward, not clip depth: it is negative behind the camera,
    // and ViewportToWorldPoint can take it back.
    float distance = Vector3::Dot(world - transform().position(), transform().forward());
    return {(clip[0] / w + 1.0f) * 0.5f, (clip[1] / w + 1.0f) * 0.5f, distance};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

namespace {
/// Camera-space direction (x right, y up, z forward) through a viewport point, with z = 1.
Vector3 LocalDirection(const Camera& c, float vx, float vy) {
    // Must use the same clamp as projectionMatrix, or points converted to the viewport and back
    // would not match.
    float tanHalf = Mathf::Tan(Mathf::Clamp(c.fieldOfView, 1.0f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    return {(vx * 2.0f - 1.0f) * tanHalf * c.aspect(), (vy * 2.0f - 1.0f) * tanHalf, 1.0f};
}
}  // namespace

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // LocalDirection has z = 1, so the product lies viewport.z metres along forward, not that far
    // along the slanted line.
    Vector3 local = LocalDirection(*this, viewport.x, viewport.y) * viewport.z;
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    return ViewportToWorldPoint({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 d = LocalDirection(*this, viewport.x, viewport.y);
    Quaternion q = transform().rotation();
    // Because d has z = 1, scaling it by the near distance puts the origin on the near plane, even
    // for rays towards the corners.
    return Ray(transform().position() + q * (d * Mathf::Max(nearClipPlane, 0.001f)), q * d);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Rect r = pixelRect();
    return ViewportPointToRay({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, 0.0f});
}

}  // namespace engine
