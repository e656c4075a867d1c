#pragma once
// MobileButtonPanel: names the on-screen pedal buttons of a driving scene, in this order:
// gas, brake, left, right, handbrake, boost. Gas, brake, left and right carry a TouchPedal;
// the others may be absent. Player cars and the helicopter take their pedals from here.
//
// Only the pedals that act are shown: the player's vehicle says which (ShowPedals) when it
// starts and whenever that changes — the highway car has no handbrake, tilt steering needs no
// left and right, the helicopter has neither handbrake nor boost. Gas and brake always act.
//
// The player's layout options (PlayerOptions: button scale, mirrored) are applied to the touch
// controls' instance at run time: every element anchored at a bottom corner of the pedals'
// canvas (the pedals, the control-mode pair, a scene's horn) is scaled about its corner at the
// banner strip's height and, mirrored, moved to the other corner. A larger scale widens the
// controls as far as they stay out of the screen's centre column (the low-energy card, the
// bottom banner, the car) and keeps their height, since the HUD's readouts and the scenes'
// lists sit right above them; a smaller one shrinks both ways but no target below minTarget.
// It is worked out again when the screen's shape changes.

#include "engine/core/Vector.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

#include <vector>

class TouchPedal;

class MobileButtonPanel : public engine::Component {
    OVERTAKE_COMPONENT(MobileButtonPanel)
public:
    engine::Ref<engine::SceneObject> gasButton;        ///< (setting)
    engine::Ref<engine::SceneObject> brakeButton;      ///< (setting)
    engine::Ref<engine::SceneObject> leftButton;       ///< (setting)
    engine::Ref<engine::SceneObject> rightButton;      ///< (setting)
    engine::Ref<engine::SceneObject> handbrakeButton;  ///< (setting)
    engine::Ref<engine::SceneObject> boostButton;      ///< (setting, may be empty)
    float baseLine = 100.0f;       ///< canvas units from the bottom the layout scales from: the banner strip's top (setting)
    float centreKeepOut = 120.0f;  ///< canvas units each side of the centre no widened control enters (setting)
    float minTarget = 88.0f;       ///< canvas units a shrunk control keeps each way at least (44 px on a phone) (setting)
    /// Canvas units from the bottom the controls on the left / right may reach (0: as high as
    /// the template's): a scene with a list above one corner sets it, and a group mirrored
    /// under it is made lower to fit (setting).
    float leftTop = 0.0f;
    float rightTop = 0.0f;

    static inline engine::Ref<MobileButtonPanel> _Instance;
    static MobileButtonPanel* Instance() { return engine::SceneInstance(_Instance); }

    /// What the player's vehicle reads besides gas and brake.
    struct ActingPedals {
        bool steering = true;   ///< left and right
        bool handbrake = true;
        bool boost = true;
        bool operator==(const ActingPedals&) const = default;
    };
    /// Shows the pedals that act and hides the others (their objects' active flags; a
    /// hidden pedal lets go of its press).
    void ShowPedals(const ActingPedals& acting);
    /// Tells the scene's panel, when the scene has one and `vehicle` is the player's.
    static void ShowPedalsFor(const engine::SceneObject& vehicle, const ActingPedals& acting);

    /// The touch pedal on a button object (nullptr for a missing button or one without a pedal).
    static TouchPedal* PedalOf(const engine::Ref<engine::SceneObject>& button);

    /// Lays the touch controls out at this scale (0.8..1.5) and side; the stored options at start.
    void ApplyLayout(float scale, bool mirrored);
    /// The scale applied across and up (after the limits), for tests and the options' preview.
    engine::Vector2 appliedScale() const { return applied_; }

    void Start() override;
    void Update() override;

private:
    /// An element of a bottom corner as the template placed it (run-time state).
    struct Placed {
        engine::Ref<engine::RectTransform> rect;
        engine::Vector2 anchor, pivot, position, size;
    };
    void CollectPlaced();
    void Place();
    std::vector<Placed> placed_;
    float scale_ = 1.0f;
    bool mirrored_ = false;
    bool moved_ = false;          ///< the layout has left the template's
    float laidOutWidth_ = -1.0f;  ///< canvas width the layout was worked out for (units)
    engine::Vector2 applied_{1.0f, 1.0f};
};
