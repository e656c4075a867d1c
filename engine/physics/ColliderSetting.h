#pragma once
// ColliderSetting<T>: a collider's setting (size, radius, center, trigger flag, mesh, ...)
// that counts every write, so the physics step compares the colliders' settings with what
// Bullet holds only after one was written instead of every collider at every step.
//
// - Reads as a T (implicit conversion, get(), and -> for members: `size->x`).
// - Written by assignment (`size = {1, 2, 3}`), by scene data and cloning (its field codec)
//   and in place through Edit() (`points.Edit().push_back(p)`); each write bumps
//   ColliderSettings::Revision(). Edit()'s reference is for the change at hand: keep none
//   across a physics step, since a change made through it later would not be counted.

#include <cstdint>

namespace engine {

/// The revision of all colliders' settings: it grows with every write of any of them.
class ColliderSettings {
public:
    static uint64_t Revision() { return revision_; }
    static void Written() { ++revision_; }

private:
    static inline uint64_t revision_ = 1;
};

template <typename T>
class ColliderSetting {
public:
    ColliderSetting() = default;
    ColliderSetting(const T& value) : value_(value) {}  // NOLINT: a setting is declared with its default
    ColliderSetting(const ColliderSetting&) = default;

    ColliderSetting& operator=(const T& value) {
        value_ = value;
        ColliderSettings::Written();
        return *this;
    }
    ColliderSetting& operator=(const ColliderSetting& other) { return *this = other.value_; }

    operator const T&() const { return value_; }  // NOLINT: reads as the value
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }
    /// The value to change in place; counted as a write.
    T& Edit() {
        ColliderSettings::Written();
        return value_;
    }

private:
    T value_{};
};

}  // namespace engine
