/*
 * Turns one SDL event at a time into zero or more PlatformEvents, appended to the caller's list.
 * Keys and mouse buttons pass through lookups that drop what has no KeyCode, while mouse and
 * finger positions become pixels with y pointing up. The only state is the screen-size function,
 * which is asked again for each position, so a resize needs no notice here.
 */
#include "engine/platform/desktop/SdlInput.h"

#include "engine/platform/Screen.h"

#include <SDL.h>

#include <optional>

namespace engine {

namespace {

// Letters, digits and F1 to F12 are mapped by distance from the first of their run: SDLK_d is 3
// past SDLK_a and gives the KeyCode 3 past A. This needs each run to be unbroken and in the same
// order in KeyCode. Other keys are listed one by one, and nullopt makes Translate drop the event.
std::optional<KeyCode> KeyFromSdl(SDL_Keycode sym) {
    auto offset = [](KeyCode first, int n) { return static_cast<KeyCode>(static_cast<int>(first) + n); };
    if (sym >= SDLK_a && sym <= SDLK_z) return offset(KeyCode::A, sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return offset(KeyCode::Alpha0, sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return offset(KeyCode::F1, sym - SDLK_F1);
    switch (sym) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return std::nullopt;
    }
}

// Buttons past the first three, such as the side buttons, give None, which Translate takes as no
// event.
KeyCode MouseKeyFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
        default: return KeyCode::None;
    }
}

/// One key per finger of one touch device.
uint64_t PointerKey(SDL_TouchID device, SDL_FingerID finger) {
    // The multiplication binds before the xor. For one device each step can be reversed, so two of
    // its fingers never share a key, and the same finger gets the same key for down, move and up
    // without any table being kept.
    uint64_t z = static_cast<uint64_t>(device) * 0x9e3779b97f4a7c15ULL ^ static_cast<uint64_t>(finger);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    return z ^ (z >> 31);
}

}  // namespace

SdlInput::SdlInput() {
    // We make the mouse act as a touch ourselves (InputState); SDL's own doubles would
    // press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    screenSize_ = [] { return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); };
}

// With a 1600x1200 pixel screen and a window of 800x600 points both scales are 2, so the point
// (400, 100) becomes (800, 1200 - 200) = (800, 1000). The scale stays 1 when the window is not
// found or reports an empty size, which also avoids a division by zero.
Vector2 SdlInput::ToScreen(float x, float y, uint32_t windowId) const {
    Vector2 size = screenSize_();
    float sx = 1.0f, sy = 1.0f;
    // Mouse positions are in window points; the screen is in pixels (they differ on high-DPI
    // displays). Without a window (tests) points are pixels.
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int pw = 0, ph = 0;
        SDL_GetWindowSize(w, &pw, &ph);
        if (pw > 0 && ph > 0) {
            sx = size.x / static_cast<float>(pw);
            sy = size.y / static_cast<float>(ph);
        }
    }
    return {x * sx, size.y - y * sy};
}

void SdlInput::Translate(const SDL_Event& e, std::vector<PlatformEvent>& out) const {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            if (auto key = KeyFromSdl(e.key.keysym.sym)) out.push_back(PlatformEvent::KeyChange(*key, e.type == SDL_KEYDOWN));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            out.push_back(PlatformEvent::MouseMoveTo(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                                        e.motion.windowID)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            KeyCode key = MouseKeyFromSdl(e.button.button);
            if (key == KeyCode::None) return;
            // The position goes out before the button, so a handler that acts on the press already
            // has the place where it happened.
            out.push_back(PlatformEvent::MouseMoveTo(
                ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), e.button.windowID)));
            out.push_back(PlatformEvent::KeyChange(key, e.type == SDL_MOUSEBUTTONDOWN));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            Vector2 size = screenSize_();
            // On a 1920x1080 screen a finger at (0.25, 0.25) lands on (480, 810).
            Vector2 pos{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};  // normalised, origin top-left
            using Phase = PlatformEvent::PointerPhase;
            Phase phase = e.type == SDL_FINGERDOWN ? Phase::Down : e.type == SDL_FINGERUP ? Phase::Up : Phase::Move;
            out.push_back(PlatformEvent::PointerChange(PointerKey(e.tfinger.touchId, e.tfinger.fingerId), phase, pos));
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Order matters: held keys and pointers are let go first, so whoever handles
                // FocusLost finds nothing still pressed. Key-ups that happen while another window
                // has the focus may not reach this one.
                out.push_back(PlatformEvent::Of(PlatformEvent::Kind::ReleaseAll));
                out.push_back(PlatformEvent::Of(PlatformEvent::Kind::FocusLost));
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back(PlatformEvent::Of(PlatformEvent::Kind::FocusGained));
            return;
        case SDL_APP_WILLENTERBACKGROUND: out.push_back(PlatformEvent::Of(PlatformEvent::Kind::EnteredBackground)); return;
        case SDL_APP_DIDENTERFOREGROUND: out.push_back(PlatformEvent::Of(PlatformEvent::Kind::EnteredForeground)); return;
        case SDL_APP_LOWMEMORY: out.push_back(PlatformEvent::Of(PlatformEvent::Kind::LowMemory)); return;
        default: return;
    }
}

}  // namespace engine
