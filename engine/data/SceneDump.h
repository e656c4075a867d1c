#pragma once
// SceneDump: the live scene in the scene file format (objects, transforms, components with
// their reflected settings), for debugging and for comparing runs.

#include "engine/scene/World.h"

#include <string>

namespace engine {

class SceneDump {
public:
    /// One object and its subtree, as the JSON text of a template file.
    static std::string Object(const SceneObject& object, int indent = 2);
    /// Every root object of the world: {"objects": [...]}.
    static std::string World(const engine::World& world, int indent = 2);
};

}  // namespace engine
