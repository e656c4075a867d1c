#pragma once
// GraphicsLensFlares: the lens-flare toggle of the options panel. It creates "LensFlares" as 0
// (off) on creation; Check() stores 0 when the value is 1 and 1 for anything else; the button
// lights up while the stored value is 1. Gameplay scenes and the showroom camera obey the
// stored value when they start.

#include "game/frontend/GraphicsOptionButton.h"

class GraphicsLensFlares : public GraphicsOptionButton {
    OVERTAKE_COMPONENT(GraphicsLensFlares)
public:
    void Check();
    void Awake() override;

protected:
    bool IsOn() const override;
};
