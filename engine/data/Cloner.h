#pragma once
// Cloner: copies a scene object and its subtree with the reflected settings of every
// component. References that point inside the copied hierarchy are remapped to the copy;
// others keep their target. Run-time state (anything not reflected) starts fresh.

#include "engine/scene/World.h"

namespace engine {

class Cloner {
public:
    /// A detached copy; roots holds the one copied root (inactive originals stay inactive).
    static ObjectSet Clone(const SceneObject& original);
};

}  // namespace engine
