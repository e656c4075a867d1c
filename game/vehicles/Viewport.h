#pragma once
// Viewport: a marker on the gameplay canvas that sits over the player on the screen. Every
// late tick the player's viewport point (0..1 across the screen) is mapped onto the
// rectangle of the canvas the marker is placed in (its parent: a full-screen gameplay canvas),
// so the player at the screen centre puts the marker at local (0, 0). The canvas is the
// marker's parent rather than the HUD's, so the vehicles folder needs nothing of the run's.
// The camera is the one on or under the object tagged "MainCamera", the player the object
// tagged "Player"; with either missing the marker stays where it is.

#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class Viewport : public engine::Component {
    OVERTAKE_COMPONENT(Viewport)
public:
    engine::Ref<engine::Camera> mainCamera;        ///< (run-time state)
    engine::Ref<engine::SceneObject> player;       ///< (run-time state)
    engine::Ref<engine::Transform> wsRT;           ///< the canvas it is placed in (run-time state)

    void Start() override;
    void LateUpdate() override;
};
