// Fuzzes the input-script reader: any text either loads into events that can all be pushed,
// or is refused with a message; it never crashes or hangs.

#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"

#include <cstdint>
#include <string>

void fuzz::InputScriptInit() {
    fuzz::QuietLog();
}

void fuzz::InputScriptOne(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script;
    std::string error;
    if (!script.Parse(text, "fuzz.json", error)) {
        if (error.find("fuzz.json") == std::string::npos) fuzz::Broken("a refusal that does not name the file: " + error);
        if (!script.events().empty()) fuzz::Broken("a refused script kept events");
        return;
    }
    engine::InputState state;
    script.PushDue(1e12, state);
    if (!script.finished()) fuzz::Broken("events left after pushing everything due");
    state.BeginFrame(0.02f);
}

OVERTAKE_FUZZ_TARGET(fuzz::InputScriptInit, fuzz::InputScriptOne)
