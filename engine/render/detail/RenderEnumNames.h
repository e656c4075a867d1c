#pragma once
// Scene-file names of the render layer's enums (for the render .cpp files that reflect them).

#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

OVERTAKE_ENUM_NAMES(engine::BlendMode, {{"Opaque", 0}, {"Transparent", 1}, {"Additive", 2}})
OVERTAKE_ENUM_NAMES(engine::CameraClearFlags, {{"Sky", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}})
OVERTAKE_ENUM_NAMES(engine::LightType, {{"Directional", 0}, {"Point", 1}, {"Spot", 2}})
OVERTAKE_ENUM_NAMES(engine::FogMode, {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}})
