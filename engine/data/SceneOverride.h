#pragma once
// SceneOverride: a scene file that is another scene with changes. It names a base scene of the
// same folder and says only what differs:
//   { "base": "Town_Highway",
//     "settings": {"render": {"skyColor": [0.02, 0.03, 0.07]}},   fields replace the base's
//     "override": {
//       "Sun": {"name": "Moon", "components": [{"type": "Light", "intensity": 0.14, "flare": null}]},
//       "Road/Segment 2": {"position": [0, 0, 61]}
//     },
//     "objects": [ ... ] }                                          added after the base's roots
// An override key is an object path: a root object's name, then child names. Its keys replace
// the object's; a component entry changes the object's component entry of that type (its
// fields replace the base entry's) or is added when the object has none. A null value removes
// the key from the base (the field keeps its default). Children are reached by their path.
// Strict like the rest of loading: an unknown key, a path that names no object or several, a
// "children" key, a component entry without a type, and a base that is missing, outside the
// folder or itself an override are load errors naming the file and the path.

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

class LoadContext;

class SceneOverride {
public:
    /// True for a scene file that names a base scene.
    static bool IsOverride(const nlohmann::json& scene);
    /// The scene an override file describes: its base (read from `folder`) with the changes.
    static nlohmann::json Apply(const nlohmann::json& scene, const std::string& folder, LoadContext& ctx);
};

}  // namespace engine
