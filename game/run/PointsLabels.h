#pragma once
// PointsLabels: the floating labels of points a run puts over the HUD — copies of the
// "Taken Points" template kept under the gameplay canvas, their text the decimal points.

#include "engine/data/Asset.h"

namespace engine {
class Transform;
}
class RunVehicle;

class PointsLabels {
public:
    /// label: the template to copy (the run's takenPointsLabel, loaded on creation).
    PointsLabels(const engine::TemplateRef& label, const RunVehicle& vehicle) : label_(label), vehicle_(vehicle) {}

    /// A label at the gameplay canvas's own position.
    void ShowOverHud(int points) const;
    /// A label at the anchor's position (nothing without an anchor); a caption, when given,
    /// stands on a line over the points.
    void ShowAt(const engine::Transform* anchor, int points, const char* caption = nullptr) const;

private:
    void Spawn(const engine::Transform& at, engine::Transform& parent, int points, const char* caption = nullptr) const;

    const engine::TemplateRef& label_;
    const RunVehicle& vehicle_;
};
