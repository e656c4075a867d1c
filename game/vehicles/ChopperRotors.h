#pragma once
// ChopperRotors: the rotor models — the bladed ones and the blurred ones that replace them once
// the rotor turns fast — spun by the rotor's turn each physics step.

#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

class ChopperRotors {
public:
    // [SECTION] settings
    engine::Ref<engine::SceneObject> MainPropellerSpinning, TailPropellerSpinning;  ///< blurred rotors
    engine::Ref<engine::SceneObject> MainPropeller, TailPropeller;                  ///< bladed rotors

    /// Turns the rotors by `rpm` degrees (the blurred ones only while the pilot has control)
    /// and shows the blurred models from an rpm of 800, the bladed ones below it.
    void SpinRotors(float rpm, bool canControl) const;
};
