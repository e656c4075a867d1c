#pragma once
// TiltOption: binds a Slider on the same object to one of the player's tilt options, for the
// options next to the control-mode buttons. When first enabled the slider shows the stored
// value (the default when none is stored); every frame a moved slider stores its value. The
// vehicles read the options when they start.
//
//  - option "sensitivity": key "TiltSensitivity" (give the slider a range such as 0.5 .. 2);
//  - option "deadZone": key "TiltDeadZone", in g (a range such as 0 .. 0.3).

#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"

class TiltOption : public engine::Component {
    OVERTAKE_COMPONENT(TiltOption)
public:
    enum Option { sensitivity = 0, deadZone = 1 };

    Option option = sensitivity;            ///< which option the slider sets (setting)
    engine::Ref<engine::Slider> slider;     ///< the own slider (run-time state)

    void Start() override;
    void Update() override;

private:
    const char* Key() const;
    float Default() const;
    float shown_ = 0.0f;  ///< the value last stored or shown (run-time state)
};
