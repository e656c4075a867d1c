/*
 * Registers a component without settings; its presence alone carries the meaning.
 */
#include "game/run/CanvasElements.h"

#include "engine/data/Reflect.h"

void CanvasElements::Reflect(engine::TypeBuilder<CanvasElements>&) {}

OVERTAKE_REGISTER_COMPONENT(CanvasElements)
