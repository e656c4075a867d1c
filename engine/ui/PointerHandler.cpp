/*
 * Registers the abstract handler base, which adds no data fields.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/data/Reflect.h"

namespace engine {

void PointerHandler::Reflect(TypeBuilder<PointerHandler>&) {}
OVERTAKE_REGISTER_COMPONENT(PointerHandler)

}  // namespace engine
