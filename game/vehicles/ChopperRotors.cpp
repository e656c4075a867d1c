/*
 * Spins both rotor pairs by the given turn and swaps bladed for blurred models as the speed
 * crosses a threshold. No state is kept here: which pair is active in the scene tells whether a
 * swap is still due.
 */
#include "game/vehicles/ChopperRotors.h"

#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

constexpr float kBlurRpm = 800.0f;  // from here the blurred rotors show

void Show(const Ref<SceneObject>& object, bool on) {
    if (SceneObject* o = object.Get()) o->SetActive(on);
}

bool Shown(const Ref<SceneObject>& object) { return object && object->activeSelf(); }

void Spin(const Ref<SceneObject>& rotor, Vector3 axis, float degrees) {
    if (SceneObject* o = rotor.Get()) o->transform().Rotate(axis, degrees, Space::Self);
}

}  // namespace

void ChopperRotors::SpinRotors(float rpm, bool canControl) const {
    if (canControl) {
        Spin(MainPropellerSpinning, Vector3::Up(), rpm);
        Spin(TailPropellerSpinning, Vector3::Right(), rpm);
    }
    Spin(MainPropeller, Vector3::Up(), rpm);
    Spin(TailPropeller, Vector3::Right(), rpm);

    if (rpm >= kBlurRpm) {
        // The main rotor stands for both, so the swap runs once per crossing, and without a main
        // bladed model the tail is not swapped either.
        if (Shown(MainPropeller)) {
            Show(MainPropellerSpinning, true);
            Show(TailPropellerSpinning, true);
            Show(MainPropeller, false);
            Show(TailPropeller, false);
        }
    } else if (Shown(MainPropellerSpinning)) {
        Show(MainPropellerSpinning, false);
        Show(TailPropellerSpinning, false);
        Show(MainPropeller, true);
        Show(TailPropeller, true);
    }
}
