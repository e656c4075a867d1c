#pragma once
// Ref<T>: a reference to a scene object or component that knows when its target is gone.
//
// Scene objects and components die with their scene (or when destroyed); code that keeps
// a reference across frames holds a Ref, which reads as null once the target is destroyed
// instead of dangling. A Ref converts to bool and to T*; compare with `if (ref)`.

#include <memory>

namespace engine {

/// Shared liveness token: made by the object, held by it and by the Refs to it; the object
/// clears `alive` when it is destroyed.
struct ObjectLife {
    bool alive = true;
};

/// Base of everything a Ref can point at (SceneObject, Component, Transform).
class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    /// False once the object has been destroyed (it may still be in memory until the frame ends).
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<ObjectLife> life_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    Ref& operator=(T* target) { Reset(target); return *this; }
    Ref& operator=(std::nullptr_t) { Reset(nullptr); return *this; }

    /// The target, or nullptr when none was set or it has been destroyed.
    T* Get() const { return (ptr_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

    void Reset(T* target) {
        ptr_ = target;
        life_.reset();
        if (target) life_ = static_cast<const Object*>(target)->Life();
    }

private:
    T* ptr_ = nullptr;
    /// Held (not watched): the token outlives its object while a Ref holds it, so Get() is one
    /// flag read, with no reference-count traffic (it runs many times per car and step).
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
