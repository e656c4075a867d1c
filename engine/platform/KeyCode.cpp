/*
 * Maps keys to names and back through a table expanded from the same macro list as the enum, so a
 * key's value is its index.
 */
#include "engine/platform/KeyCode.h"

namespace engine {

namespace {
constexpr const char* kNames[] = {
    "None",
#define OVERTAKE_KEY_NAME(k) #k,
    OVERTAKE_KEY_CODES(OVERTAKE_KEY_NAME)
#undef OVERTAKE_KEY_NAME
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kKeyCodeCount);
}  // namespace

const char* KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    return i > 0 && i < kKeyCodeCount ? kNames[i] : "None";
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts at 1, so "None" finds nothing.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    return std::nullopt;
}

KeyCode MouseButtonKey(int button) {
    if (button < 0 || button > 2) return KeyCode::None;
    // Needs the three mouse keys adjacent in the list: button 2 gives Mouse2.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace engine
