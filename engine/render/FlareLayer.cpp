/*
 * Registers the component with an empty list of reflected fields.
 */
#include "engine/render/FlareLayer.h"

#include "engine/data/Reflect.h"

namespace engine {

void FlareLayer::Reflect(TypeBuilder<FlareLayer>&) {}
OVERTAKE_REGISTER_COMPONENT(FlareLayer)

}  // namespace engine
