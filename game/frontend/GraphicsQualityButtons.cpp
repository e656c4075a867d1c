/*
 * Answers the base class's question whether a button's option is active, from the engine's current
 * quality level for three buttons and from SavedQuality for the fourth.
 */
#include "game/frontend/GraphicsQualityButtons.h"

#include "engine/data/Reflect.h"
#include "engine/render/QualitySettings.h"
#include "game/setup/SavedQuality.h"

using engine::QualitySettings;

// These numbers must stay equal to the ones MenuHandlerMainMenu passes to SavedQuality::Choose, or
// a pressed button would not light up.
bool GraphicsLow::IsOn() const { return QualitySettings::GetQualityLevel() == 0; }
bool GraphicsMedium::IsOn() const { return QualitySettings::GetQualityLevel() == 3; }
bool GraphicsHigh::IsOn() const { return QualitySettings::GetQualityLevel() == 5; }
// This test does not look at the level, so this button can be lit together with one of the three
// above.
bool GraphicsAuto::IsOn() const { return SavedQuality::IsAuto(); }

void GraphicsLow::Reflect(engine::TypeBuilder<GraphicsLow>& t) { ReflectPictures(t); }
void GraphicsMedium::Reflect(engine::TypeBuilder<GraphicsMedium>& t) { ReflectPictures(t); }
void GraphicsHigh::Reflect(engine::TypeBuilder<GraphicsHigh>& t) { ReflectPictures(t); }
void GraphicsAuto::Reflect(engine::TypeBuilder<GraphicsAuto>& t) { ReflectPictures(t); }

OVERTAKE_REGISTER_COMPONENT(GraphicsLow)
OVERTAKE_REGISTER_COMPONENT(GraphicsMedium)
OVERTAKE_REGISTER_COMPONENT(GraphicsHigh)
OVERTAKE_REGISTER_COMPONENT(GraphicsAuto)
