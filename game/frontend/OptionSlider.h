#pragma once
// OptionSlider: a Slider on the same object bound to a numeric control option, its caption
// showing the value: "BUTTON SIZE 120%" ("TouchButtonScale", percent 80..150, whole steps of
// 10) or "STEERING 1.2x" ("SteerSensitivity", 0.5..2 in steps of 0.1). When first enabled the
// slider shows the stored value (the default when none is stored); a moved slider stores its
// value, snapped to the step. The driving scenes read the options when they start.

#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"

#include <string>

class OptionSlider : public engine::Component {
    OVERTAKE_COMPONENT(OptionSlider)
public:
    enum Option { buttonScale = 0, steerSensitivity = 1 };

    Option option = buttonScale;         ///< (setting)
    std::string caption;                 ///< the option's name before the value (setting)
    engine::Ref<engine::Slider> slider;  ///< the own slider (run-time state)

    void Start() override;
    void Update() override;

    /// The caption for a value of this option ("BUTTON SIZE 120%").
    std::string Caption(float value) const;

private:
    float Stored() const;
    float Snap(float value) const;
    float shown_ = -1.0f;  ///< the value last stored or shown (run-time state)
};
