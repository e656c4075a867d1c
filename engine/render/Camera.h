#pragma once
// Camera: renders the scene from its object's placement, looking along the object's +z with
// +y up, into a rectangle of the screen.
//
// Cameras draw in ascending `depth`; the main camera (Camera::main()) is the enabled camera
// tagged "MainCamera" (highest depth among several), else the enabled camera of highest depth.
// The far plane actually used is farClipPlane x the quality level's draw-distance scale.
//
// Coordinates: viewport points are 0..1 across the camera's rectangle from the lower-left
// corner, z = distance in metres in front of the camera along its forward axis; screen points
// are the same in pixels of the whole screen (Screen::width() x height()).

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClearFlags {
    Sky,         ///< clear to the scene's sky colour (render settings)
    SolidColor,  ///< clear to backgroundColor
    Depth,       ///< keep the colour of cameras drawn before, clear depth only (overlays)
    Nothing,
};

class Camera : public Component {
    OVERTAKE_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;     ///< vertical, degrees (1..179)
    float nearClipPlane = 0.3f;    ///< metres
    float farClipPlane = 1000.0f;  ///< metres, before the quality level's draw-distance scale
    float depth = 0.0f;            ///< drawing order; higher draws later (on top)
    CameraClearFlags clearFlags = CameraClearFlags::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Rect rect{0, 0, 1, 1};         ///< part of the screen, normalised, from the lower-left corner
    int cullingMask = -1;          ///< layers drawn (bit per layer; -1 = everything)

    /// The main camera of the current world (see above), or nullptr.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

    /// The far plane in use: farClipPlane x QualitySettings draw-distance scale.
    float EffectiveFarClipPlane() const;
    /// Width / height of the camera's part of the screen.
    float aspect() const;
    /// Pixel rectangle on the screen (x, y from the lower-left corner).
    Rect pixelRect() const;
    /// True when the object has an enabled FlareLayer: flares of lights are drawn.
    bool HasFlareLayer() const;

    /// World to GL view space (looking down -z).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Viewport point (x, y in 0..1, z = metres in front) to world.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Ray from the near plane through a screen point (pixels; z is ignored).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
};

}  // namespace engine
