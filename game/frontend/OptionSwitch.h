#pragma once
// OptionSwitch: an on/off option of the options screen (mirrored controls, automatic gas,
// large text, haptics, reduced motion, the colour-safe HUD). Check() (the button's click)
// flips the stored value and applies it at once where it shows in the menu itself (the text
// size, reduced motion); the caption says the state ("HAPTICS: ON") and the button lights
// (onSprite) while the option is on, following the store every frame.

#include "game/frontend/GraphicsOptionButton.h"

#include <string>

class OptionSwitch : public GraphicsOptionButton {
    OVERTAKE_COMPONENT(OptionSwitch)
public:
    enum Option { mirroredControls = 0, autoAccelerate = 1, largeText = 2, haptics = 3, reducedMotion = 4, colourSafeHud = 5 };

    Option option = haptics;      ///< (setting)
    std::string caption;          ///< the option's name before the state ("HAPTICS") (setting)
    std::string onWord = "ON";    ///< (setting)
    std::string offWord = "OFF";  ///< (setting)

    void Check();
    void Update() override;

protected:
    bool IsOn() const override;

private:
    const char* Key() const;
    bool DefaultOn() const { return option == haptics; }
};
