#pragma once
// QualitySettings: graphics quality levels 0 (fastest) to 5 (best), process-wide and kept
// across scenes. Each level sets real renderer settings:
//
//   level  name        draw distance  shadows             antialiasing  lights  pixel ratio  shading  particles
//   0      Fastest     0.3 x far      off                 off           1       1            flat     0
//   1      Fast        0.5 x far      off                 off           2       1            full     128
//   2      Simple      0.7 x far      off                 off           4       1.5          full     256
//   3      Good        0.85 x far     1024 map            off           4       2            full     384
//   4      Beautiful   1 x far        2048 map            2x MSAA       6       3            full     512
//   5      Fantastic   1 x far        2048 map, filtered  4x MSAA       8       3            full     768
//
// "draw distance" scales every camera's far plane; "lights" is how many point and spot lights
// (nearest to the camera) light a frame. Antialiasing uses what the GL context offers (less
// or none where it offers less). "pixel ratio" caps the drawing buffer's pixels per CSS pixel
// where the platform sizes the buffer itself (the browser; desktops draw at the display's
// own ratio). "shading" flat is Lambert on the colours as given (the picture of level 0 bit for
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
    bool fullShading = false;        ///< specular, hemisphere ambient, linear light, tone map, sky gradient
    int particlesPerEmitter = 0;     ///< live particles an emitter may have, at most (0 = none)
};

class QualitySettings {
public:
    static constexpr int kLevelCount = 6;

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
