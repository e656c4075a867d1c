#pragma once
// TrailRenderer: a ribbon that follows its object (brake-light streaks at night). The render
// system records the object's position once per frame after the late ticks; points older
// than `time` seconds of scaled game time fall off the end, and the ribbon narrows and fades
// towards its oldest point. Disabling the component stops it and forgets its points.

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <deque>

namespace engine {

class TrailRenderer : public Component {
    OVERTAKE_COMPONENT(TrailRenderer)
public:
    float time = 0.5f;               ///< seconds a point stays
    float width = 0.2f;              ///< metres at the object (narrows to 0 at the oldest point)
    Color color{1.0f, 0.1f, 0.05f, 0.8f};  ///< alpha is the opacity at the object
    float minVertexDistance = 0.1f;  ///< metres the object must move before a new point is kept

    struct Point {
        Vector3 position;
        double time;  ///< scaled game time it was recorded
    };

    void OnEnable() override;
    void OnDisable() override;

    /// Adds the object's current position (if it moved far enough) and drops expired points.
    void Record(double now);
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const { return points_.at(static_cast<size_t>(index)).position; }
    /// Oldest first.
    const std::deque<Point>& points() const { return points_; }

private:
    std::deque<Point> points_;
};

}  // namespace engine
