#pragma once
// ClassicMove: a random drifter. When first enabled the direction and the turn are scaled by
// random speeds drawn from their ranges (both ends included); every frame the object moves
// by `moveDirection` and, with `useRotate`, turns by `rotateAngle` per second in its own axes.

#include "engine/scene/Component.h"

class ClassicMove : public engine::Component {
    OVERTAKE_COMPONENT(ClassicMove)
public:
    engine::Vector3 moveDirection;  ///< metres per second at speed 1, own axes (setting)
    float minMoveSpeed = 0.0f, maxMoveSpeed = 0.0f;  ///< (settings)
    bool useRotate = false;         ///< (setting)
    engine::Vector3 rotateAngle;    ///< degrees per second at speed 1 (setting)
    float minRotateSpeed = 0.0f, maxRotateSpeed = 0.0f;  ///< (settings)

    void Start() override;
    void Update() override;
};
