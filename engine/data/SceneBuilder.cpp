/*
 * Builds detached scene objects from JSON by recursive descent. Build makes one object, either new
 * or cloned from a template, applies the keys present, then recurses into its children and last
 * fills its components through the reflected field readers. The objects of a tree, at whatever
 * level, are owned by one flat ObjectSet, while the hierarchy is raw links between transforms.
 * Object references are only recorded on the way and are bound by ResolveReferences once the roots
 * are registered. CheckDepth must run on a document before it is built.
 */
#include "engine/data/SceneBuilder.h"

#include "engine/data/Cloner.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/scene/Layers.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace engine {

namespace {
// The keys Build accepts; "comment" is allowed but never read, so files can carry notes.
const std::set<std::string>& ObjectKeys() {
    static const std::set<std::string> keys{"name", "tag", "layer", "active", "position", "rotation",
                                            "scale", "components", "children", "template", "comment"};
    return keys;
}

// Gives a layer index: a number must lie in 0..31, a string is looked up by name, where a negative
// result means unknown.
int ReadLayer(const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        int l = j.get<int>();
        if (l < 0 || l > 31) ctx.Fail("layer number must be 0..31, got " + j.dump());
        return l;
    }
    if (!j.is_string()) ctx.Fail("expected a layer name or number, got " + j.dump());
    int l = LayerMask::NameToLayer(j.get<std::string>());
    if (l < 0) ctx.Fail("unknown layer " + j.dump() + " (layers are named in assets/scenes/build.json)");
    return l;
}
}  // namespace

void SceneBuilder::CheckDepth(const Json& document, LoadContext& ctx) {
    struct Frame {
        const Json* node;
        std::string step;  ///< how the parent reaches it: .key or [index]
        size_t depth;
    };
    // The root counts as depth 1 and adds an empty step to the path.
    std::vector<Frame> stack{{&document, "", 1}};
    std::vector<std::string> path;  // steps down to the frame being looked at
    while (!stack.empty()) {
        Frame f = std::move(stack.back());
        stack.pop_back();
        // The last frame pushed is popped first, so a subtree is finished before its siblings and
        // the steps above this frame are still right. Going from .a[0] (depth 3) to .b (depth 2)
        // cuts the path to the root step, then adds .b.
        path.resize(f.depth - 1);
        path.push_back(f.step);
        if (f.depth > kMaxJsonDepth) {
            std::string where;
            // The first 12 steps are enough to find the place; the whole path would have over a
            // thousand.
            for (size_t i = 0; i < path.size() && i < 12; ++i) where += path[i];
            ctx.Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " + where +
                     "... (flatten the hierarchy)");
        }
        if (f.node->is_object()) {
            // Only objects and arrays are pushed, since plain values cannot nest any further.
            for (auto it = f.node->begin(); it != f.node->end(); ++it)
                if (it->is_structured()) stack.push_back({&*it, "." + it.key(), f.depth + 1});
        } else if (f.node->is_array()) {
            size_t i = 0;
            for (const Json& child : *f.node) {
                if (child.is_structured()) stack.push_back({&child, "[" + std::to_string(i) + "]", f.depth + 1});
                ++i;
            }
        }
    }
}

// References are resolved after the loop, so an object may name a root that comes later in the
// list. If an entry fails, the exception destroys the local set with the objects built so far.
ObjectSet SceneBuilder::BuildObjects(const Json& list, LoadContext& ctx) {
    if (!list.is_array()) ctx.Fail("\"objects\" must be a list of objects");
    ObjectSet set;
    for (const Json& j : list) {
        SceneObject* root = Build(j, set, nullptr, ctx);
        set.roots.push_back(root);
        ctx.AddRoot(root);
    }
    ctx.ResolveReferences();
    return set;
}

ObjectSet SceneBuilder::BuildObject(const Json& object, LoadContext& ctx) {
    ObjectSet set;
    SceneObject* root = Build(object, set, nullptr, ctx);
    set.roots.push_back(root);
    ctx.AddRoot(root);
    ctx.ResolveReferences();
    return set;
}

// Adds the object and its descendants to set and returns the object, which set owns. A null parent
// makes it a root; the caller then registers it in roots and in ctx.
SceneObject* SceneBuilder::Build(const Json& j, ObjectSet& set, Transform* parent, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, got " + j.dump().substr(0, 80));
    // A name that is not a string falls back to "Object" here so that errors have a name to show;
    // it is refused further down.
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "Object";
    LoadContext::ObjectScope scope(ctx, name);
    if (ctx.objectDepth() > kMaxObjectDepth)
        ctx.Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!ObjectKeys().count(it.key())) ctx.Fail("unknown key \"" + it.key() + "\"");

    SceneObject* o = nullptr;
    if (j.contains("template")) {
        std::string error;
        if (!j["template"].is_string()) ctx.Fail("\"template\" must be a resource path");
        SceneObject* proto = Resources::LoadTemplate(j["template"].get<std::string>(), &error);
        if (!proto) ctx.Fail(error);
        // The cached template stays untouched; the instance is a copy. Moving the owning pointers
        // into set does not move the objects, so o and the links inside the copy remain valid.
        ObjectSet copy = Cloner::Clone(*proto);
        o = copy.roots.front();
        for (auto& obj : copy.objects) set.objects.push_back(std::move(obj));
    } else {
        set.objects.push_back(std::make_unique<SceneObject>(name));
        o = set.objects.back().get();
    }
    if (parent) {
        // Both directions of the link are set by hand and must agree.
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
    }

    // A key that is absent changes nothing, so a template instance keeps the template's value and
    // a new object its default. The same holds for the keys below.
    if (j.contains("name")) {
        if (!j["name"].is_string()) ctx.Fail("\"name\" must be a string");
        o->SetName(name);
    }
    if (j.contains("tag")) {
        LoadContext::FieldScope f(ctx, "tag");
        std::string tag;
        ReadField(j["tag"], tag, ctx);
        o->SetTag(tag);
    }
    if (j.contains("layer")) {
        LoadContext::FieldScope f(ctx, "layer");
        o->SetLayer(ReadLayer(j["layer"], ctx));
    }
    if (j.contains("active")) {
        LoadContext::FieldScope f(ctx, "active");
        ReadField(j["active"], o->activeSelf_, ctx);
    }
    if (j.contains("position")) {
        LoadContext::FieldScope f(ctx, "position");
        ReadField(j["position"], o->transform_.localPosition_, ctx);
    }
    if (j.contains("rotation")) {
        LoadContext::FieldScope f(ctx, "rotation");
        ReadField(j["rotation"], o->transform_.localRotation_, ctx);
    }
    if (j.contains("scale")) {
        LoadContext::FieldScope f(ctx, "scale");
        ReadField(j["scale"], o->transform_.localScale_, ctx);
    }
    // The local values above were written straight into the fields, so the transform has to be
    // told that they changed.
    o->transform_.MarkDirty();
    // Children before components, so component references to children resolve by path
    // (references resolve after the whole file anyway; this keeps the file order).
    if (j.contains("children")) {
        if (!j["children"].is_array()) ctx.Fail("\"children\" must be a list of objects");
        // On a template instance these are added after the children it was cloned with; they are
        // not matched by name.
        for (const Json& child : j["children"]) Build(child, set, &o->transform_, ctx);
    }
    if (j.contains("components")) ApplyComponents(j["components"], *o, ctx);
    return o;
}

void SceneBuilder::ApplyComponents(const Json& list, SceneObject& o, LoadContext& ctx) {
    if (!list.is_array()) ctx.Fail("\"components\" must be a list");
    // Components the object had before this list: a template instance's. Only those are
    // overridden by an entry of their type; an object of its own may carry a type twice.
    const size_t inherited = o.components_.size();
    for (const Json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            ctx.Fail("a component entry needs a \"type\" name");
        std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::Get().Find(typeName);
        if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
        if (!type->create) ctx.Fail("component type \"" + typeName + "\" is abstract");
        LoadContext::FieldScope typeScope(ctx, typeName);

        // On a template instance, an entry of a type the object has sets that component's fields.
        Component* c = nullptr;
        // Takes the first component of exactly this type; a derived type does not match. With two
        // inherited components only indexes 0 and 1 are searched, so one added by this list at
        // index 2 is not found by later entries.
        for (size_t i = 0; i < inherited && !c; ++i)
            if (&o.components_[i]->Type() == type) c = o.components_[i].get();
        if (!c) {
            std::unique_ptr<Component> made = type->create();
            made->owner_ = &o;
            // The component stays at its heap address when the vector grows. That matters beyond
            // this loop, as the reference readers keep the address of its fields until
            // ResolveReferences.
            c = made.get();
            o.components_.push_back(std::move(made));
        }
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "comment") continue;
            LoadContext::FieldScope fieldScope(ctx, key);
            // Handled before the field lookup because it is a member of Component itself, so a
            // reflected field called "enabled" would not be reached.
            if (key == "enabled") {
                ReadField(it.value(), c->enabled_, ctx);
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            if (!field) ctx.Fail("unknown field of " + typeName);
            // Fields the entry does not list keep their default or the template's value.
            field->read(c, it.value(), ctx);
        }
    }
}

}  // namespace engine
