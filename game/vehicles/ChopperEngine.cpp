#include "game/vehicles/ChopperEngine.h"

#include "engine/core/Mathf.h"

using namespace engine;

namespace {

constexpr float kRotorRpm = 1000.0f;  // rotor turn per step with control

}  // namespace

void ChopperEngine::SpinRotor(bool canControl, float dt) {
    PropellerRPM = Mathf::Lerp(PropellerRPM, canControl ? kRotorRpm : 0.0f, dt);
}
