#pragma once
// WheelMarks: lays tyre marks for the wheel collider on its object, through the scene's
// SkidMarks builder (nothing happens in a scene without one).
//
// Each physics step a grounded wheel that slips (|forward slip| > 0.5, or |sideways slip|
// above its sideways curve's extremum slip) while its body moves faster than 1 m/s adds a
// mark of intensity |forward slip| / 2.5 + |sideways slip| × 0.5. While `oilMarks` is set (an
// oil slick, switched on and off by the slick) a wheel that does not slip lays a mark of
// intensity 1 whatever the speed. Marks go at the ground contact advanced by 2 × body
// velocity × step time (the contact of the last step lags the wheel). The scene is searched
// for a builder once for all its wheels, and again only after a builder joined it or a
// component left it (a wheel without one asks at most once a second). A wheel that skids so
// (slips while its body moves faster than 1 m/s) also raises tyre smoke (GameEffects), with or
// without a builder in the scene.

#include "engine/scene/Component.h"

namespace engine {
class SkidMarks;
class WheelCollider;
}  // namespace engine

class WheelMarks : public engine::Component {
    OVERTAKE_COMPONENT(WheelMarks)
public:
    bool oilMarks = false;  ///< lay oil marks (setting; the oil slick toggles it)

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override { lastMark_ = -1; }

    /// Index of this wheel's last mark in the builder, -1 while no strip is being laid.
    int lastMark() const { return lastMark_; }

private:
    engine::SkidMarks* Builder();

    // Run-time state.
    engine::Ref<engine::WheelCollider> wheel_;
    engine::Ref<engine::SkidMarks> builder_;
    int lastMark_ = -1;
    int searchCooldown_ = 0;  ///< physics steps until this wheel asks for a builder again
};
