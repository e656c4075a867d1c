#pragma once
// Value: the optional argument of a named message, a delayed call or a sequence started by
// name. Handlers declare the C++ type they take; the value converts (int <-> float, any
// number -> bool) or the call is refused with an error in the log.

#include "engine/core/Vector.h"

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace engine {

class SceneObject;
class Component;

class Value {
public:
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vector3, SceneObject*, Component*>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Vector3 v) : v_(v) {}
    Value(SceneObject* v) : v_(v) {}
    Value(Component* v) : v_(v) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    const Storage& storage() const { return v_; }

    /// The value as T, or nothing when it does not convert.
    template <typename T>
    std::optional<T> As() const {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, bool>) {
            if (auto* b = std::get_if<bool>(&v_)) return *b;
            if (auto* i = std::get_if<int>(&v_)) return *i != 0;
            if (auto* f = std::get_if<float>(&v_)) return *f != 0.0f;
        } else if constexpr (std::is_same_v<D, int> || std::is_enum_v<D>) {
            if (auto* i = std::get_if<int>(&v_)) return static_cast<D>(*i);
            if (auto* f = std::get_if<float>(&v_)) return static_cast<D>(static_cast<int>(*f));
            if (auto* b = std::get_if<bool>(&v_)) return static_cast<D>(*b ? 1 : 0);
        } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
            if (auto* f = std::get_if<float>(&v_)) return static_cast<D>(*f);
            if (auto* i = std::get_if<int>(&v_)) return static_cast<D>(*i);
        } else if constexpr (std::is_same_v<D, std::string>) {
            if (auto* s = std::get_if<std::string>(&v_)) return *s;
        } else if constexpr (std::is_same_v<D, Vector3>) {
            if (auto* v = std::get_if<Vector3>(&v_)) return *v;
        } else if constexpr (std::is_same_v<D, SceneObject*>) {
            if (auto* o = std::get_if<SceneObject*>(&v_)) return *o;
        } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Component, std::remove_pointer_t<D>>) {
            if (auto* c = std::get_if<Component*>(&v_)) {
                if (!*c) return static_cast<D>(nullptr);
                if (auto* typed = dynamic_cast<D>(*c)) return typed;
            }
        }
        return std::nullopt;
    }

    std::string Describe() const;

private:
    Storage v_;
};

}  // namespace engine
