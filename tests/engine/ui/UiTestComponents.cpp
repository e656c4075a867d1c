/*
 * Registers the pedal and the probe with the engine's reflection, so scene JSON can create them by
 * type name and click bindings can reach the probe's methods by message name.
 */
#include "tests/engine/ui/UiTestComponents.h"

#include "engine/data/Reflect.h"

namespace test {

void UiTestPedal::Reflect(engine::TypeBuilder<UiTestPedal>& t) { t.Inherit<engine::PointerHandler>(); }
OVERTAKE_REGISTER_COMPONENT(UiTestPedal)

void UiTestProbe::Reflect(engine::TypeBuilder<UiTestProbe>& t) {
    t.Message("Count", &UiTestProbe::Count);
    t.Message("Add", &UiTestProbe::Add);
    t.Message("Say", &UiTestProbe::Say);
    t.Message("Show", &UiTestProbe::Show);
}
OVERTAKE_REGISTER_COMPONENT(UiTestProbe)

}  // namespace test
