/*
 * Turns live objects into scene-file JSON by a depth-first walk: an object writes its own keys,
 * then its components through their reflected fields, then its children by recursion. Object keys
 * that hold their usual value, such as layer 0 or an enabled component, are left out, while
 * position and rotation are written regardless.
 */
#include "engine/data/SceneDump.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Layers.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
Json DumpObject(const SceneObject& o) {
    Json j;
    j["name"] = o.name();
    if (o.tag() != "Untagged") j["tag"] = o.tag();
    // A layer without a name falls back to its number: layer 8 gives "Vehicle" once that name is
    // defined, and 8 before.
    if (o.layer() != 0) j["layer"] = LayerMask::LayerToName(o.layer()).empty() ? Json(o.layer()) : Json(LayerMask::LayerToName(o.layer()));
    if (!o.activeSelf()) j["active"] = false;
    const Transform& t = o.transform();
    WriteField(t.localPosition(), j["position"]);
    WriteField(t.localRotation(), j["rotation"]);
    if (t.localScale() != Vector3::One()) WriteField(t.localScale(), j["scale"]);
    Json components = Json::array();
    for (auto& c : o.components()) {
        Json cj;
        cj["type"] = c->Type().name;
        if (!c->enabled()) cj["enabled"] = false;
        // Indexing cj creates the key before write runs, so a field appears even at its default
        // value.
        for (const FieldInfo& f : c->Type().fields) f.write(c.get(), cj[f.name]);
        components.push_back(cj);
    }
    if (!components.empty()) j["components"] = components;
    Json children = Json::array();
    for (const Transform* child : t.children()) children.push_back(DumpObject(child->sceneObject()));
    if (!children.empty()) j["children"] = children;
    return j;
}
}  // namespace

std::string SceneDump::Object(const SceneObject& object, int indent) { return DumpObject(object).dump(indent); }

std::string SceneDump::World(const engine::World& world, int indent) {
    Json objects = Json::array();
    for (SceneObject* r : world.RootObjects()) objects.push_back(DumpObject(*r));
    return Json{{"objects", objects}}.dump(indent);
}

}  // namespace engine
