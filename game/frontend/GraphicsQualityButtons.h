#pragma once
// GraphicsLow, GraphicsMedium, GraphicsHigh: the three quality buttons of the graphics panel.
// Each lights up (onSprite) while the quality level is its own: 0, 3 and 5, the levels the
// main menu's LowGraphics / MedGraphics / HighGraphics set. Any other level (set elsewhere)
// lights none of them. GraphicsAuto lights while the game picks the level (SavedQuality).

#include "game/frontend/GraphicsOptionButton.h"

class GraphicsLow : public GraphicsOptionButton {
    OVERTAKE_COMPONENT(GraphicsLow)
protected:
    bool IsOn() const override;
};

class GraphicsMedium : public GraphicsOptionButton {
    OVERTAKE_COMPONENT(GraphicsMedium)
protected:
    bool IsOn() const override;
};

class GraphicsHigh : public GraphicsOptionButton {
    OVERTAKE_COMPONENT(GraphicsHigh)
protected:
    bool IsOn() const override;
};

class GraphicsAuto : public GraphicsOptionButton {
    OVERTAKE_COMPONENT(GraphicsAuto)
protected:
    bool IsOn() const override;
};
