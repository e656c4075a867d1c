/*
 * Adds the three pointer bindings to the data fields inherited from PointerHandler, under the
 * member names that the header's overrides invoke.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/data/Reflect.h"
#include "engine/ui/UiEventCodec.h"

namespace engine {

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t) {
    t.Inherit<PointerHandler>();
    t.Field("onPointerDown", &EventTrigger::onPointerDown);
    t.Field("onPointerUp", &EventTrigger::onPointerUp);
    t.Field("onPointerClick", &EventTrigger::onPointerClick);
}
OVERTAKE_REGISTER_COMPONENT(EventTrigger)

}  // namespace engine
