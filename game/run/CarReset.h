#pragma once
// CarReset: puts the player's car back where it can drive on (the HUD's RESET CAR button).
//   - Highway: the road has moved on with the car, so the scene's reset point may lie over the
//     void. The car goes upright, facing +z, onto the road at its own distance (world z), in
//     the lane nearest to it, at rest; the run goes on.
//   - Other game types: the car goes to the reset point (the GameScene's placement) with the
//     point's rotation and keeps its velocity.

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class CarReset {
public:
    static constexpr float RoadClearance = 0.3f;  ///< metres above the road surface, as the spawner places it
    static constexpr float ProbeHeight = 50.0f;   ///< metres above the road the surface is looked for from

    /// Puts car back; resetPoint is the scene's reset point.
    static void PutBack(engine::SceneObject& car, const engine::Transform& resetPoint, bool highway);

private:
    static void OntoTheRoad(engine::SceneObject& car, const engine::Transform& resetPoint);
};
