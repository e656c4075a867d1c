#pragma once
// SceneObject: a named thing in a scene — tag, layer, active flag, a transform and components.
//
// Objects live in a World (a running scene) or, detached, in a template or a scene still
// being built. activeInHierarchy is activeSelf of the object and all its parents.

#include "engine/scene/PointerSet.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class ComponentType;
class World;

class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    /// Layer number 0..31 (names in engine/scene/Layers.h).
    int layer() const { return layer_; }
    void SetLayer(int l) {
        if (l == layer_) return;
        layer_ = l;
        ++layerRevision_;
    }
    /// Grows with every change of any object's layer (physics re-reads its colliders' layers
    /// only then); an object built with its layer (scene load, clone) is new to physics anyway.
    static uint64_t LayerRevision() { return layerRevision_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates this object and so its subtree; runs OnEnable/OnDisable
    /// (and a first Awake) on the components whose state changes.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    /// The world the object is in; nullptr for templates and scenes being built.
    World* world() const { return world_; }
    bool isPersistent() const { return persistent_; }

    // Components.
    template <typename T> T* AddComponent() { return static_cast<T*>(AddComponent(T::StaticType())); }
    Component* AddComponent(const ComponentType& type);
    template <typename T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && IsUsable(*c)) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && IsUsable(*c)) out.push_back(t);
        return out;
    }
    Component* GetComponent(const ComponentType& type) const;
    /// First T on this object or its descendants (depth first); inactive objects are skipped
    /// unless includeInactive.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->sceneObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Path from the scene root ("Canvas/Panel/Button"), for messages and errors.
    std::string Path() const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Cloner;
    friend class SceneBuilder;

    static bool IsUsable(const Component& c);
    /// The component as a T, or nullptr. A final component type is one exact type, so a
    /// comparison of type records answers (no dynamic_cast: look-ups on hot paths stay cheap).
    template <typename T, typename C> static T* As(C* c) {  // C: Component, complete where used
        if constexpr (std::is_final_v<T> && requires { T::StaticType(); })
            return &c->Type() == &T::StaticType() ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->sceneObject().CollectInChildren<T>(out, includeInactive);
    }
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    void Kill();
    /// Teardown: removes every child in `gone` from this object's children in one sweep.
    void DropChildren(const PointerSet<const SceneObject*>& gone);
    /// Teardown: forgets parent and children so the object can be freed in any order.
    void UnlinkForTeardown();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline uint64_t layerRevision_ = 1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyed_ = false;
    World* world_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
