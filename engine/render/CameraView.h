#pragma once
// CameraView: what one camera draws in one frame, worked out without GL (so tests can check
// culling, light choice and flares headless): matrices, the renderers that survive frustum and
// draw-distance culling, the lights used, the shadow set-up and the flares on screen.

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Matrix4x4.h"

#include <vector>

namespace engine {

class Camera;
class Flare;
class Light;
class Mesh;
class MeshRenderer;

struct DrawItem {
    MeshRenderer* renderer = nullptr;
    Mesh* mesh = nullptr;   ///< the renderer's mesh, or its far stand-in where it shows small
    Matrix4x4 model;
    float distance = 0.0f;  ///< metres from the camera to the bounds centre
    Vector3 center;         ///< world bounding sphere
    float radius = 0.0f;
    /// Receives shadows and its bounds reach the shadow map's volume; elsewhere the shadow
    /// factor is 1 for every pixel, so the draw skips the look-up.
    bool inShadow = false;
};

struct FlareItem {
    Light* light = nullptr;
    Flare* flare = nullptr;
    Vector3 viewport;        ///< where it shows (viewport coordinates of the camera)
    float brightness = 0.0f; ///< flare brightness x light intensity x facing
    Color color;             ///< light colour x flare tint
};

struct CameraView {
    static constexpr int kMaxDirectionalLights = 2;
    static constexpr int kMaxLocalLights = 8;

    const Camera* camera = nullptr;
    Matrix4x4 view, projection, viewProjection;
    Vector3 position, forward;
    float nearClip = 0.3f, farClip = 1000.0f;  ///< metres; far includes the draw-distance scale
    Rect pixelRect;

    std::vector<DrawItem> opaque;   ///< front to back by the far side of their bounds (big ground last)
    std::vector<DrawItem> blended;  ///< Transparent and Additive, back to front
    int culled = 0;                 ///< enabled renderers left out (frustum, distance, layer)

    std::vector<Light*> directionalLights;  ///< brightest first
    std::vector<Light*> localLights;        ///< point and spot, nearest to the camera first
    Color ambient;                          ///< scene ambient plus ambient emitters

    Light* shadowLight = nullptr;    ///< set when the quality level has shadows
    Matrix4x4 shadowViewProjection;  ///< world to the shadow map's clip space
    std::vector<DrawItem> shadowCasters;

    std::vector<FlareItem> flares;   ///< empty unless the camera has an enabled FlareLayer
};

}  // namespace engine
