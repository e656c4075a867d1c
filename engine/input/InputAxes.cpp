/*
 * Turns held keys and mouse movement into named axis values, and maps button names to key pairs.
 * The constructor fills axes_, Update rewrites raw and value in it, and Value and Raw read them
 * back unless an override is set. SetOverride leaves the smoothing alone, so it keeps running
 * underneath and shows again once the override is cleared.
 */
#include "engine/input/InputAxes.h"

#include "engine/core/Mathf.h"

#include <iterator>

namespace engine {

namespace {

constexpr float kGravity = 3.0f;      // units per second back to 0
constexpr float kSensitivity = 3.0f;  // units per second toward the keys
constexpr float kDead = 0.001f;
constexpr float kMouseSensitivity = 0.1f;  // axis units per pixel

struct ButtonDef {
    const char* name;
    KeyCode key, alt;
};
constexpr ButtonDef kButtons[] = {
    {"Fire1", KeyCode::Mouse0, KeyCode::LeftControl}, {"Fire2", KeyCode::Mouse1, KeyCode::LeftAlt},
    {"Fire3", KeyCode::Mouse2, KeyCode::LeftShift},   {"Jump", KeyCode::Space, KeyCode::None},
    {"Submit", KeyCode::Return, KeyCode::None},       {"Cancel", KeyCode::Escape, KeyCode::None},
};
// The position here is the index AxisName and OverrideAt use and InputLog stores, so reordering
// the names changes what an existing log means. Each name also needs an entry added in the
// constructor, because Find searches axes_ and not this table.
constexpr const char* kAxisNames[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};

// The None test comes first so that a missing alternate key counts as not held, whatever the array
// has in that slot.
bool Held(const KeyStates& held, KeyCode k) { return k != KeyCode::None && held[static_cast<size_t>(k)]; }

}  // namespace

int InputAxes::AxisCount() { return static_cast<int>(std::size(kAxisNames)); }
const char* InputAxes::AxisName(int index) { return index >= 0 && index < AxisCount() ? kAxisNames[index] : ""; }

std::optional<float> InputAxes::OverrideAt(int index) const {
    const Axis* a = Find(AxisName(index));
    return a ? a->override : std::nullopt;
}

InputAxes::InputAxes() {
    auto add = [this](const char* name, Source source, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
        Axis a;
        a.name = name;
        a.source = source;
        a.negative = neg;
        a.positive = pos;
        a.altNegative = altNeg;
        a.altPositive = altPos;
        axes_.push_back(std::move(a));
    };
    const KeyCode none = KeyCode::None;
    add("Horizontal", Source::Keys, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D);
    add("Vertical", Source::Keys, KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W);
    add("Mouse X", Source::MouseX, none, none, none, none);
    add("Mouse Y", Source::MouseY, none, none, none, none);
}

void InputAxes::Update(const KeyStates& held, Vector2 mouseDelta, float dt) {
    for (Axis& a : axes_) {
        switch (a.source) {
            case Source::MouseX: a.raw = a.value = mouseDelta.x * kMouseSensitivity; break;
            case Source::MouseY: a.raw = a.value = mouseDelta.y * kMouseSensitivity; break;
            case Source::Keys: {
                float target = 0.0f;
                // Main and alternate key are joined by "or", so RightArrow and D together still
                // give 1, not 2.
                if (Held(held, a.positive) || Held(held, a.altPositive)) target += 1.0f;
                if (Held(held, a.negative) || Held(held, a.altNegative)) target -= 1.0f;
                a.raw = target;
                // With dt 0.02 a step is 0.06, so a key held from rest gives 0.06, 0.12 and so on,
                // reaching 1 on the 17th update. Reversing at 0.5 zeroes the value first, so that
                // update ends at -0.06 instead of 0.44.
                if (target != 0.0f) {
                    if (target * a.value < 0.0f) a.value = 0.0f;  // snap on reversal
                    a.value = Mathf::MoveTowards(a.value, target, kSensitivity * dt);
                } else {
                    a.value = Mathf::MoveTowards(a.value, 0.0f, kGravity * dt);
                }
                if (Mathf::Abs(a.value) < kDead) a.value = 0.0f;
                break;
            }
        }
    }
}

void InputAxes::SetOverride(const std::string& axis, std::optional<float> value) {
    // An unknown name matches no axis and is ignored without an error.
    for (Axis& a : axes_)
        if (a.name == axis) a.override = value;
}

const InputAxes::Axis* InputAxes::Find(const std::string& name) const {
    for (const Axis& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

std::optional<float> InputAxes::Value(const std::string& axis) const {
    const Axis* a = Find(axis);
    if (!a) return std::nullopt;
    // The test is on the optional, not the number, so an override of 0 still wins over a held key.
    return a->override ? *a->override : a->value;
}

std::optional<float> InputAxes::Raw(const std::string& axis) const {
    const Axis* a = Find(axis);
    if (!a) return std::nullopt;
    return a->override ? *a->override : a->raw;
}

std::optional<std::array<KeyCode, 2>> InputAxes::ButtonKeys(const std::string& button) const {
    for (const ButtonDef& b : kButtons)
        if (button == b.name) return std::array<KeyCode, 2>{b.key, b.alt};
    return std::nullopt;
}

bool InputAxes::IsAxis(const std::string& name) {
    for (const char* n : kAxisNames)
        if (name == n) return true;
    return false;
}

std::string InputAxes::AxisNames() {
    std::string out;
    for (const char* n : kAxisNames) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

std::string InputAxes::ButtonNames() {
    std::string out;
    for (const ButtonDef& b : kButtons) out += (out.empty() ? "" : ", ") + std::string(b.name);
    return out;
}

}  // namespace engine
