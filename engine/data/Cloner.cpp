/*
 * Copies a hierarchy in two passes. The first walks the originals, builds bare copies with their
 * transforms and components, and records each pair in a CloneContext. The second runs the
 * reflected field copies with that context, which can only remap a reference once its target has
 * been mapped. The returned set owns the copied objects, while roots points at the top one.
 */
#include "engine/data/Cloner.h"

#include "engine/data/LoadContext.h"

namespace engine {

ObjectSet Cloner::Clone(const SceneObject& original) {
    ObjectSet set;
    CloneContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // Copy the hierarchy (parents first), mapping every object, transform and component.
    std::vector<std::pair<const SceneObject*, SceneObject*>> stack{{&original, nullptr}};
    while (!stack.empty()) {
        // A null parentClone marks the original passed in; its copy gets no parent, even if the
        // original has one.
        auto [src, parentClone] = stack.back();
        stack.pop_back();
        auto made = std::make_unique<SceneObject>(src->name());
        SceneObject* o = made.get();
        o->tag_ = src->tag_;
        o->layer_ = src->layer_;
        o->activeSelf_ = src->activeSelf_;
        o->activeInHierarchy_ = false;  // computed when adopted
        o->transform_.localPosition_ = src->transform_.localPosition_;
        o->transform_.localRotation_ = src->transform_.localRotation_;
        o->transform_.localScale_ = src->transform_.localScale_;
        if (parentClone) {
            o->transform_.parent_ = &parentClone->transform_;
            parentClone->transform_.children_.push_back(&o->transform_);
        }
        ctx.Map(src, o);
        ctx.Map(&src->transform_, &o->transform_);
        for (auto& c : src->components_) {
            // A skipped component gets no entry in pairs, so the settings pass never touches it.
            if (c->destroyed_ || !c->Type().create) continue;
            std::unique_ptr<Component> copy = c->Type().create();
            copy->owner_ = o;
            copy->enabled_ = c->enabled_;
            ctx.Map(c.get(), copy.get());
            pairs.emplace_back(c.get(), copy.get());
            o->components_.push_back(std::move(copy));
        }
        // The raw pointer stays valid after the move below, which hands over ownership without
        // moving the object.
        if (!parentClone) set.roots.push_back(o);
        set.objects.push_back(std::move(made));
        // Push children in reverse so they are copied in order.
        const auto& kids = src->transform_.children();
        // The stack is last in, first out: children A, B are pushed as B, A, so A is copied first
        // and children_ keeps its order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({&(*it)->sceneObject(), o});
    }
    // Settings last, once every reference target has its copy.
    for (auto& [src, copy] : pairs) {
        for (const FieldInfo& f : src->Type().fields) f.copy(src, copy, ctx);
    }
    return set;
}

}  // namespace engine
