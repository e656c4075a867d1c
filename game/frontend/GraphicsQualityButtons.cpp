/*
 * Ties each button to one fixed quality level, compared exactly and read anew at each call, so the
 * buttons hold no state of their own about the choice.
 */
#include "game/frontend/GraphicsQualityButtons.h"

#include "engine/data/Reflect.h"
#include "engine/render/QualitySettings.h"

using engine::QualitySettings;

// These numbers must stay equal to those MenuHandlerMainMenu passes to SetQualityLevel, or a
// pressed button would not light up.
bool GraphicsLow::IsOn() const { return QualitySettings::GetQualityLevel() == 0; }
bool GraphicsMedium::IsOn() const { return QualitySettings::GetQualityLevel() == 3; }
bool GraphicsHigh::IsOn() const { return QualitySettings::GetQualityLevel() == 5; }

void GraphicsLow::Reflect(engine::TypeBuilder<GraphicsLow>& t) { ReflectPictures(t); }
void GraphicsMedium::Reflect(engine::TypeBuilder<GraphicsMedium>& t) { ReflectPictures(t); }
void GraphicsHigh::Reflect(engine::TypeBuilder<GraphicsHigh>& t) { ReflectPictures(t); }

OVERTAKE_REGISTER_COMPONENT(GraphicsLow)
OVERTAKE_REGISTER_COMPONENT(GraphicsMedium)
OVERTAKE_REGISTER_COMPONENT(GraphicsHigh)
