/*
 * Owns an object's components and keeps its active state in step with its ancestors. SetActive and
 * a parent change both lead to RefreshActiveInHierarchy, which updates flags down the subtree and
 * then reports the changed objects to their world. Kill marks the object dead while its memory
 * remains; the destructor frees the components and unhooks the transform.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Components go first (they may look at the transform in their destructors).
    components_.clear();
    if (transform_.parent_) transform_.parent_->RemoveChild(&transform_);
    for (Transform* c : transform_.children_) c->parent_ = nullptr;
}

bool SceneObject::IsUsable(const Component& c) { return !c.destroyed_; }

void SceneObject::DropChildren(const PointerSet<const SceneObject*>& gone) {
    std::erase_if(transform_.children_, [&](Transform* c) { return gone.contains(&c->sceneObject()); });
}

void SceneObject::UnlinkForTeardown() {
    // With these links cleared, the destructor touches neither parent nor children, which may
    // already be freed.
    transform_.parent_ = nullptr;
    transform_.children_.clear();
}

void SceneObject::Kill() {
    destroyed_ = true;
    MarkDead();
    transform_.Kill();
}

Component* SceneObject::AddComponent(const ComponentType& type) {
    if (!type.create) {
        Log::Error("AddComponent: component type ", type.name, " is abstract (on ", Path(), ")");
        return nullptr;
    }
    std::unique_ptr<Component> made = type.create();
    Component* c = made.get();
    // Set before Awake, because the component's accessors dereference owner_.
    c->owner_ = this;
    components_.push_back(std::move(made));
    if (world_) {
        world_->RegisterComponent(*c);
        if (activeInHierarchy_) {
            c->awoken_ = true;
            c->Awake();
            // Awake may have disabled the component, deactivated the object or destroyed the
            // component, so all three are tested after it.
            if (c->enabled_ && activeInHierarchy_ && !c->destroyed_) world_->EnableComponent(*c);
        }
    }
    return c;
}

Component* SceneObject::GetComponent(const ComponentType& type) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->Type().Is(type)) return c.get();
    return nullptr;
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->sceneObject().name() + "/" + path;
    return path;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void SceneObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void SceneObject::RefreshActiveInHierarchy() {
    // Flags of the whole subtree change first, callbacks run after: a component woken by the
    // change already sees its siblings and children in their new state.
    std::vector<SceneObject*> changed;
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        const Transform* p = o->transform_.parent();
        // A parent is popped before its children, so its flag is already up to date here.
        bool now = o->activeSelf_ && (!p || p->sceneObject().activeInHierarchy_);
        if (now == o->activeInHierarchy_) continue;  // its subtree keeps its state too
        o->activeInHierarchy_ = now;
        changed.push_back(o);
        const auto& kids = o->transform_.children();
        // Pushed in reverse so the first child comes off first: children A, B go on as B, A and
        // are visited as A, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->sceneObject());
    }
    for (SceneObject* o : changed) {
        // An earlier callback in this loop may have destroyed this object or flipped its flag, so
        // both are read now.
        if (!o->world_ || o->destroyed_) continue;
        if (o->activeInHierarchy_)
            o->world_->OnActivated(*o);
        else
            o->world_->OnDeactivated(*o);
    }
}

}  // namespace engine
