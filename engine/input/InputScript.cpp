/*
 * Reads a JSON list of timed input entries, checks it strictly, and pushes the events to an
 * InputState when their time comes. Load reads the text and hands it to Parse, which runs
 * ReadEntry on each element and sorts the result; SetEvents takes ready-made events instead. Both
 * routes store events_ and set next_ back to 0, and PushDue moves next_ forward from there. The
 * helpers report a bad entry by throwing EntryError, which Parse turns into a message with the
 * file and the entry's index.
 */
#include "engine/input/InputScript.h"
#include "engine/core/FileReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

using Json = nlohmann::json;

/// A bad entry: the message without the file and index, added by the caller.
struct EntryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double kTolerance = 1e-4;  // seconds: float frame times never quite add up

// Throws when the field is missing, so callers can use the result without a test. The reference
// points into e and lives only as long as the parsed document.
const Json& Need(const Json& e, const char* field) {
    if (!e.contains(field)) throw EntryError(std::string("needs \"") + field + "\"");
    return e.at(field);
}

bool ReadBool(const Json& e, const char* field) {
    const Json& v = Need(e, field);
    if (!v.is_boolean()) throw EntryError(std::string("\"") + field + "\" must be true or false, got " + v.dump());
    return v.get<bool>();
}

/// Longest script time: the longest headless run the command line takes (--seconds).
constexpr double kMaxSeconds = 1e7;

/// Seconds in [0, 1e7]: later entries could never be reached.
bool IsSeconds(const Json& v) { return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= kMaxSeconds; }

/// A number a float holds (converting a larger one is undefined).
bool IsFloat(const Json& v) { return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max(); }

/// A whole number in [lo, hi], read without wrapping.
bool IsWholeIn(const Json& v, long long lo, long long hi) {
    // The parser stores non-negative whole numbers as unsigned, so they are compared as such; a
    // cast to long long could turn a huge one negative. This branch does not look at lo, which is
    // enough only while callers pass a lo of 0 or less.
    if (v.is_number_unsigned()) return hi >= 0 && v.get<unsigned long long>() <= static_cast<unsigned long long>(hi);
    return v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi;
}

Vector2 ReadPosition(const Json& v, const char* field) {
    // The size has to be tested before v[0] and v[1], since indexing a const JSON array past its
    // end is undefined.
    if (!v.is_array() || v.size() != 2 || !IsFloat(v[0]) || !IsFloat(v[1]))
        throw EntryError(std::string("\"") + field + "\" must be [x, y] in pixels, got " + v.dump());
    return {v[0].get<float>(), v[1].get<float>()};
}

// Makes a misspelt or misplaced field an error instead of something silently ignored, such as
// "down" in a tilt entry.
void OnlyFields(const Json& e, std::initializer_list<const char*> allowed) {
    for (auto it = e.begin(); it != e.end(); ++it)
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
            throw EntryError("unknown field \"" + it.key() + "\" for this kind of entry");
}

// Appends one event, or two for a mouse entry with both position and button and for an axis entry
// with "until". A check may throw after the first was appended; that does no harm because Parse
// then drops its whole local list.
void ReadEntry(const Json& e, std::vector<ScriptedInput>& out) {
    if (!e.is_object()) throw EntryError("expected an object, got " + e.dump());
    const Json& tj = Need(e, "t");
    if (!IsSeconds(tj)) throw EntryError("\"t\" must be seconds from 0 to 10000000, got " + tj.dump());
    const double t = tj.get<double>();

    int kinds = 0;
    for (const char* k : {"key", "touch", "tilt", "axis"}) kinds += e.contains(k) ? 1 : 0;
    // "mouse" and "button" count as one kind because an entry may hold both, while "key" with
    // "tilt" makes 2 and is refused.
    kinds += (e.contains("mouse") || e.contains("button")) ? 1 : 0;
    if (kinds != 1)
        throw EntryError(kinds == 0 ? "needs one of \"key\", \"touch\", \"mouse\", \"button\", \"tilt\", \"axis\""
                                    : "mixes several kinds of entry; write one entry per action");

    if (e.contains("key")) {
        OnlyFields(e, {"t", "key", "down"});
        const Json& k = e.at("key");
        auto key = k.is_string() ? KeyCodeFromName(k.get<std::string>()) : std::nullopt;
        if (!key) throw EntryError("unknown key " + k.dump() + " (KeyCode names such as \"UpArrow\", \"A\", \"Alpha1\")");
        out.push_back({t, InputEvent::KeyChange(*key, ReadBool(e, "down"))});
    } else if (e.contains("touch")) {
        OnlyFields(e, {"t", "touch", "phase", "pos"});
        const Json& id = e.at("touch");
        if (!IsWholeIn(id, 0, std::numeric_limits<int>::max()))
            throw EntryError("\"touch\" must be a finger id >= 0, got " + id.dump());
        const Json& ph = Need(e, "phase");
        const std::string phase = ph.is_string() ? ph.get<std::string>() : "";
        TouchPhase p;
        if (phase == "down") p = TouchPhase::Began;
        else if (phase == "move") p = TouchPhase::Moved;
        else if (phase == "up") p = TouchPhase::Ended;
        else if (phase == "cancel") p = TouchPhase::Canceled;
        else throw EntryError("\"phase\" must be \"down\", \"move\", \"up\" or \"cancel\", got " + ph.dump());
        // Only an up or cancel may leave out "pos". The flag travels with the event, so a missing
        // position can be told from a real [0, 0].
        bool hasPos = e.contains("pos");
        if (!hasPos && (p == TouchPhase::Began || p == TouchPhase::Moved)) throw EntryError("a touch " + phase + " needs \"pos\"");
        Vector2 pos = hasPos ? ReadPosition(e.at("pos"), "pos") : Vector2{};
        out.push_back({t, InputEvent::TouchChange(id.get<int>(), p, pos, hasPos)});
    } else if (e.contains("mouse") || e.contains("button")) {
        OnlyFields(e, {"t", "mouse", "button", "down"});
        // The move is added before the button, and the stable sort keeps it there, so a press in
        // the same entry comes after the pointer has its new position.
        if (e.contains("mouse")) out.push_back({t, InputEvent::MouseMoveTo(ReadPosition(e.at("mouse"), "mouse"))});
        if (e.contains("button")) {
            const Json& b = e.at("button");
            if (!IsWholeIn(b, 0, 2))
                throw EntryError("\"button\" must be 0 (left), 1 (right) or 2 (middle), got " + b.dump());
            out.push_back({t, InputEvent::KeyChange(MouseButtonKey(b.get<int>()), ReadBool(e, "down"))});
        } else if (e.contains("down")) {
            throw EntryError("\"down\" needs a \"button\"");
        }
    } else if (e.contains("tilt")) {
        OnlyFields(e, {"t", "tilt"});
        const Json& v = e.at("tilt");
        if (v.is_null()) {
            out.push_back({t, InputEvent::TiltTo(std::nullopt)});
        } else {
            if (!v.is_array() || v.size() != 3 || !IsFloat(v[0]) || !IsFloat(v[1]) || !IsFloat(v[2]))
                throw EntryError("\"tilt\" must be [x, y, z] in g or null, got " + v.dump());
            out.push_back({t, InputEvent::TiltTo(Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()})});
        }
    } else {
        OnlyFields(e, {"t", "axis", "value", "until"});
        const Json& a = e.at("axis");
        std::string axis = a.is_string() ? a.get<std::string>() : "";
        if (!InputAxes::IsAxis(axis)) throw EntryError("unknown axis " + a.dump() + " (one of " + InputAxes::AxisNames() + ")");
        const Json& v = Need(e, "value");
        if (!v.is_null() && !IsFloat(v)) throw EntryError("\"value\" must be a number or null, got " + v.dump());
        std::optional<float> value = v.is_null() ? std::nullopt : std::optional<float>(v.get<float>());
        out.push_back({t, InputEvent::AxisOverride(axis, value)});
        // An entry with t 1 and until 2.5 sets the override at 1 and adds a second event that
        // clears it at 2.5. Requiring a strictly later time keeps the clear behind the set after
        // sorting.
        if (e.contains("until")) {
            const Json& u = e.at("until");
            if (!IsSeconds(u) || u.get<double>() <= t) throw EntryError("\"until\" must be seconds after \"t\", got " + u.dump());
            if (!value) throw EntryError("\"until\" ends an override; it makes no sense with \"value\": null");
            out.push_back({u.get<double>(), InputEvent::AxisOverride(axis, std::nullopt)});
        }
    }
}

}  // namespace

bool InputScript::Load(const std::string& file, std::string& error) {
    std::string text, why;
    if (!FileReader::ReadText(file, text, why, kMaxBytes)) {
        error = "Input script " + why;
        return false;
    }
    return Parse(text, file, error);
}

// On failure events_ and next_ keep their earlier values, because they are assigned only after
// each entry has passed. One bad entry refuses the whole list.
bool InputScript::Parse(const std::string& text, const std::string& file, std::string& error) {
    // Entries are flat objects: anything deep is refused before the parser and the error
    // texts (which quote values) could recurse into it.
    if (std::string why; !FileReader::CheckNesting(text, kMaxNesting, why)) {
        error = "Input script " + file + ": " + why;
        return false;
    }
    // The last argument turns parse exceptions off, so bad text gives a discarded value to test
    // for.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "Input script " + file + ": not valid JSON";
        return false;
    }
    if (!root.is_array()) {
        error = "Input script " + file + ": expected a list of entries";
        return false;
    }
    std::vector<ScriptedInput> events;
    for (size_t i = 0; i < root.size(); ++i) {
        // Only EntryError is caught, so ReadEntry must check a value's type before each get; the
        // JSON library's own exceptions would pass straight through.
        try {
            ReadEntry(root[i], events);
        } catch (const EntryError& e) {
            error = "Input script " + file + ": entry " + std::to_string(i) + ": " + e.what();
            return false;
        }
    }
    // PushDue stops at the first event that is not yet due, so times must ascend. The sort is
    // stable so that entries with equal times keep their order in the file.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.time < b.time; });
    events_ = std::move(events);
    next_ = 0;
    return true;
}

void InputScript::SetEvents(std::vector<ScriptedInput> events) {
    // Stability matters here for a replayed log: ToScript gives all events of a frame the same
    // time, and they must stay in recorded order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.time < b.time; });
    events_ = std::move(events);
    next_ = 0;
}

// Sends what has come due and moves next_ past it, so each event goes out once, and a long frame
// may send several. The tolerance lets an event at 1.0 go out when now is 0.99995, but not at
// 0.9998.
void InputScript::PushDue(double now, InputState& state) {
    while (next_ < events_.size() && events_[next_].time <= now + kTolerance) state.Push(events_[next_++].event);
}

}  // namespace engine
