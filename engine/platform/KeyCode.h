#pragma once
// KeyCode: the keys (and mouse buttons) the game can ask about. Script files and error
// messages use the enumerator names as written here ("UpArrow", "A", "Alpha1", "Escape").
// The phone's back key arrives as Escape.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

#define OVERTAKE_KEY_CODES(X)                                                                          \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S)   \
    X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                                                                 \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9) \
    X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                                                 \
    X(Space) X(Escape) X(Return) X(Backspace) X(Tab)                                                   \
    X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt)                   \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                        \
    X(Mouse0) X(Mouse1) X(Mouse2)

enum class KeyCode : int {
    None = 0,
#define OVERTAKE_KEY_ENUM(k) k,
    OVERTAKE_KEY_CODES(OVERTAKE_KEY_ENUM)
#undef OVERTAKE_KEY_ENUM
    Count
};

/// Number of key slots (KeyCode values are 0 .. kKeyCodeCount - 1).
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

/// The enumerator name ("UpArrow"); "None" for None and out-of-range values.
const char* KeyCodeName(KeyCode key);
/// The key of that exact name; nothing for unknown names (and for "None").
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
/// The mouse button's key: 0 left (Mouse0), 1 right, 2 middle; None otherwise.
KeyCode MouseButtonKey(int button);

}  // namespace engine
