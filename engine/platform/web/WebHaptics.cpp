// The device's motor for Haptics.h in the browser: navigator.vibrate, where the browser has it
// (phones' browsers mostly; desktop browsers and iOS ignore it). It takes a length only: a
// weak pulse is played shorter.

#include "engine/platform/Haptics.h"

#include <emscripten/emscripten.h>

EM_JS(int, js_can_vibrate, (), { return (typeof navigator !== 'undefined' && 'vibrate' in navigator) ? 1 : 0; });
EM_JS(void, js_vibrate, (int ms), {
    try { navigator.vibrate(ms); } catch (e) {}
});

namespace engine::haptics_device {

bool Open() { return js_can_vibrate() != 0; }
void Close() {}
void Play(float strength, float seconds) { js_vibrate(static_cast<int>(seconds * 1000.0f * (0.5f + 0.5f * strength))); }

}  // namespace engine::haptics_device
