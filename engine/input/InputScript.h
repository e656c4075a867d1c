#pragma once
// InputScript: scripted input for headless runs and tests (EngineConfig.inputScript).
//
// The file is a JSON list of entries; "t" is real (unscaled) seconds since the world started
// (0 to 10,000,000, the longest headless run)
// and every entry has exactly one kind. An entry is applied in the first frame whose real
// time has reached its t (within 0.1 ms); entries need not be in order (equal times keep
// their file order).
//
//   {"t": 0.5, "key": "UpArrow", "down": true}          press (false: release) a KeyCode name
//   {"t": 1.0, "touch": 0, "phase": "down", "pos": [100, 80]}
//        finger id >= 0; phase "down" | "move" | "up" | "cancel"; "pos" in screen pixels
//        (origin bottom-left), needed for down and move, optional for up and cancel
//   {"t": 1.2, "mouse": [300, 200]}                      move the mouse
//   {"t": 1.2, "mouse": [300, 200], "button": 0, "down": true}
//        move, then press / release button 0 (left; it also makes a touch), 1 or 2; "mouse"
//        may be left out to press where the mouse is
//   {"t": 3.0, "tilt": [0.3, 0, -0.95]}                  device tilt in g from now on;
//                                                        null: back to the keys' tilt
//   {"t": 4.0, "axis": "Horizontal", "value": -1.0, "until": 5.0}
//        override an axis (raw and smoothed) from t; "until" (> t) ends it, else it holds
//        until the next entry for that axis; "value": null ends an override
//
// Loading is strict: bad JSON, an unknown field, a wrong type or value is an error naming
// the file and the entry's index (from 0), and nothing of the file is used.

#include "engine/input/InputState.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct ScriptedInput {
    double time = 0.0;  ///< real seconds since start
    InputEvent event;
};

class InputScript {
public:
    static constexpr size_t kMaxBytes = 16u << 20;  ///< hours of recorded touches
    static constexpr size_t kMaxNesting = 16;       ///< a list of flat entries nests two levels

    /// Reads a script file; false with a message naming the file (and entry) when it is bad.
    bool Load(const std::string& file, std::string& error);
    /// Parses script text; `file` names it in errors.
    bool Parse(const std::string& text, const std::string& file, std::string& error);

    /// Takes events made in code (an input log's replay); times as in a file.
    void SetEvents(std::vector<ScriptedInput> events);

    /// Pushes every event due by `now` (real seconds) that was not pushed yet.
    void PushDue(double now, InputState& state);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<ScriptedInput>& events() const { return events_; }

private:
    std::vector<ScriptedInput> events_;  ///< sorted by time
    size_t next_ = 0;
};

}  // namespace engine
