#pragma once
// QualitySettings: graphics quality levels 0 (fastest) to 5 (best), process-wide and kept
// across scenes. Each level sets real renderer settings:
//
//   level  name        draw distance  shadows             antialiasing  lights  pixel ratio  3D scale  shading  particles
//   0      Fastest     0.3 x far      off                 off           1       1            1         flat     0
//   1      Fast        0.5 x far      off                 off           2       1            1         full     128
//   2      Simple      0.7 x far      off                 off           4       1.5          0.67      full     256
//   3      Good        0.85 x far     1024 map            off           4       2            1         full     384
//   4      Beautiful   1 x far        2048 map            2x MSAA       6       3            1         full     512
//   5      Fantastic   1 x far        2048 map, filtered  4x MSAA       8       3            1         full     768
//
// "draw distance" scales every camera's far plane; "lights" is how many point and spot lights
// (nearest to the camera) light a frame. Antialiasing uses what the GL context offers (less
// or none where it offers less). "pixel ratio" caps the drawing buffer's pixels per CSS pixel
// where the platform sizes the buffer itself (the browser; desktops draw at the display's
// own ratio). "3D scale" is the 3D view's pixels per drawing-buffer pixel: the scene is drawn
// into a target that much smaller and scaled up, the UI over it at full resolution (at level 2
// in the browser the scene gets one pixel per CSS pixel, the text stays sharp). On a software
// GL (a CPU rasterizer: Mesa's llvmpipe, SwiftShader), where every pixel's shading is paid on
// the CPU, the renderer also caps the 3D scale at SoftwareRenderScale and looks the shadow map
// up once per pixel (no hardware comparison filter, no 4-tap soft edges).
// "shading" flat is Lambert on the colours as given (the picture of level 0 bit for
// bit); full adds each surface's specular highlight, sky and ground ambient, lighting in
// linear light with a tone map and one conversion back to sRGB per pixel, and the sky
// gradient. "particles" is how many each particle emitter may have alive (0: none are emitted
// and nothing is drawn). The game starts at level 3; the browser build at level 2.

#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
    std::string name;
    float drawDistanceScale = 1.0f;  ///< multiplies Camera::farClipPlane
    bool shadows = false;            ///< the main directional light casts a shadow map
    int shadowResolution = 0;        ///< shadow-map size in texels (square)
    bool softShadows = false;        ///< 4-tap filtered shadow edges
    int antiAliasing = 0;            ///< MSAA samples (0 = off)
    int pixelLightCount = 4;         ///< point/spot lights per frame (at most 8)
    float maxPixelRatio = 1.0f;      ///< drawing-buffer pixels per CSS pixel, at most (browser)
    float renderScale = 1.0f;        ///< the 3D view's pixels per drawing-buffer pixel (0 < scale <= 1)
    bool fullShading = false;        ///< specular, hemisphere ambient, linear light, tone map, sky gradient
    int particlesPerEmitter = 0;     ///< live particles an emitter may have, at most (0 = none)
};

class QualitySettings {
public:
    static constexpr int kLevelCount = 6;
    /// The largest 3D scale on a software GL.
    static constexpr float SoftwareRenderScale = 0.75f;

    /// Sets the level, clamped to 0..5.
    static void SetQualityLevel(int level);
    static int GetQualityLevel();
    /// The settings of the current level.
    static const QualityLevel& Current();
    static const QualityLevel& Level(int level);
    /// "Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic".
    static std::vector<std::string> names();
};

}  // namespace engine
