/*
 * Exposes color and raycastTarget to scene data; tint has no data field.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/Reflect.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}
OVERTAKE_REGISTER_COMPONENT(Graphic)

}  // namespace engine
