#pragma once
// RenderSettings: the scene's sky, ambient light and fog, read from the "render" section of
// a scene file's settings and applied when the scene becomes active (a scene without the
// section gets these defaults). Game code may change the current world's values at run time.
//
//   "settings": { "render": {
//       "skyColor": [0.02, 0.03, 0.08], "ambientColor": "#202838", "ambientIntensity": 0.6,
//       "fog": true, "fogColor": [0.05, 0.06, 0.1], "fogMode": "Linear",
//       "fogStartDistance": 10, "fogEndDistance": 120,
//       "skyZenithColor": [0.1, 0.2, 0.5], "ambientGroundColor": "#302820", "exposure": 1 } }
//
// The last three are for the quality levels with full shading (QualitySettings): the sky is a
// gradient from skyColor (or the fog colour with fog) at the horizon to skyZenithColor
// overhead, and the ambient light blends from ambientColor on surfaces facing up to
// ambientGroundColor on those facing down (both x ambientIntensity). Left out, they follow
// the scene's own colours (Zenith, Ground). exposure scales the light into the tone map (> 0;
// 1 keeps mid-tones about where flat shading puts them).
//
// Colours are [r, g, b], [r, g, b, a] or "#rrggbb"; fogMode is "Linear" (start/end, metres),
// "Exponential" or "ExponentialSquared" (fogDensity per metre). Loading is strict: an unknown
// key, a bad colour or a negative value fails the scene load naming the field.

#include "engine/core/Color.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

template <typename S>
class StructBuilder;

struct RenderSettings {
    Color skyColor{0.46f, 0.64f, 0.86f, 1.0f};
    Color ambientColor{0.42f, 0.45f, 0.52f, 1.0f};
    float ambientIntensity = 1.0f;   ///< multiplies ambientColor (>= 0)
    bool fog = false;
    Color fogColor{0.6f, 0.66f, 0.72f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 0.0f;   ///< metres (Linear)
    float fogEndDistance = 300.0f;   ///< metres (Linear), above the start
    float fogDensity = 0.01f;        ///< per metre (exponential modes, >= 0)
    Color skyZenithColor{0, 0, 0, 0};      ///< sky overhead (full shading); alpha 0: see Zenith()
    Color ambientGroundColor{0, 0, 0, 0};  ///< ambient from below (full shading); alpha 0: see Ground()
    float exposure = 1.0f;           ///< light into the tone map (full shading, > 0)

    static void Reflect(StructBuilder<RenderSettings>& s);

    /// The settings of the current world (a shared default when it has no render system).
    static RenderSettings& Current();
    /// ambientColor x ambientIntensity.
    Color Ambient() const;
    /// skyZenithColor, or where it is left out (alpha 0) a deeper skyColor (x 0.6).
    Color Zenith() const;
    /// ambientGroundColor, or where it is left out (alpha 0) ambientColor x 0.55.
    Color Ground() const;
    /// Share of the fog colour at a distance (0 = clear, 1 = all fog); 0 when fog is off.
    float FogFactor(float distance) const;
};

}  // namespace engine
