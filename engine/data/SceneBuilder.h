#pragma once
// SceneBuilder: turns the object format of scene and template files into detached objects.
//
// An object:
//   { "name": "Car", "tag": "Player", "layer": "Vehicle", "active": true,
//     "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [sx, sy, sz],   (local)
//     "components": [ { "type": "RigidBody", "enabled": true, "mass": 1500 }, ... ],
//     "children": [ ... ],
//     "template": "PlayerVehicles/Car1" }      (optional: an instance of a template; the
//                                               other keys override the template's root, a
//                                               component entry of a type the root already
//                                               has sets fields of that component)
// Loading is strict: unknown keys, component types or fields, wrong types and dangling
// references throw a LoadError naming file, object path and field; nothing is half-built.
// Objects nest at most kMaxObjectDepth levels and a file's JSON at most kMaxJsonDepth, so a
// hostile file is refused instead of exhausting the stack of the recursive builders.

#include "engine/scene/World.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadContext;

class SceneBuilder {
public:
    static constexpr size_t kMaxObjectDepth = 256;
    static constexpr size_t kMaxJsonDepth = 4 * kMaxObjectDepth;

    /// Throws a LoadError naming the file and the JSON path where `document` nests deeper
    /// than kMaxJsonDepth. Walks with its own stack: safe on any depth.
    static void CheckDepth(const nlohmann::json& document, LoadContext& ctx);
    /// Builds a list of root objects; references are resolved among them.
    static ObjectSet BuildObjects(const nlohmann::json& list, LoadContext& ctx);
    /// Builds one root object (a template file).
    static ObjectSet BuildObject(const nlohmann::json& object, LoadContext& ctx);

private:
    static SceneObject* Build(const nlohmann::json& j, ObjectSet& set, Transform* parent, LoadContext& ctx);
    static void ApplyComponents(const nlohmann::json& list, SceneObject& o, LoadContext& ctx);
};

}  // namespace engine
