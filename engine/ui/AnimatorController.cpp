/*
 * Converts an animator controller between JSON and structs that refer to each other by index.
 * Reading turns names into indices, so its order matters: parameters, clips, states, default
 * state, then transitions, each looking up what was read before it. Writing goes the other way and
 * turns indices back into names. Problems go to the load context's Fail, and the lines after a
 * check rely on the check having held.
 */
#include "engine/ui/AnimatorController.h"

#include "engine/ui/detail/AnimatorCodec.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine {

// The first match wins and -1 means not found. The reader uses this both ways: a hit on a new
// state's name is a duplicate, a miss on a referenced name is an error.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(const std::string& name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

// [SECTION] reading

namespace {

// Rejects misspelled keys instead of silently leaving a setting at its default. The key "comment"
// is accepted in every object checked here, so scene files can carry notes.
void CheckKeys(const Json& j, LoadContext& ctx, std::initializer_list<const char*> allowed, const char* what) {
    if (!j.is_object()) ctx.Fail(std::string("expected ") + what + " (an object), got " + j.dump());
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = it.key() == "comment";
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) ctx.Fail("unknown key \"" + it.key() + "\" in " + what);
    }
}

std::string RequireString(const Json& j, const char* key, LoadContext& ctx) {
    if (!j.contains(key) || !j[key].is_string()) ctx.Fail(std::string("needs \"") + key + "\" (a string)");
    return j[key].get<std::string>();
}

// Returns a reference into j, so j has to outlive the result.
const Json& RequireArray(const Json& j, const char* key, LoadContext& ctx) {
    if (!j.contains(key) || !j[key].is_array()) ctx.Fail(std::string("needs \"") + key + "\" (a list)");
    return j[key];
}

AnimationCurve ReadCurve(const Json& j, LoadContext& ctx) {
    CheckKeys(j, ctx, {"path", "property", "keys", "smooth"}, "a curve");
    AnimationCurve c;
    if (j.contains("path")) {
        LoadContext::FieldScope s(ctx, "path");
        ReadField(j["path"], c.path, ctx);
    }
    if (j.contains("smooth")) {
        LoadContext::FieldScope s(ctx, "smooth");
        ReadField(j["smooth"], c.smooth, ctx);
    }
    std::string property = RequireString(j, "property", ctx);
    {
        LoadContext::FieldScope s(ctx, "property");
        // Must come before the keys are read: the width set here decides how many numbers each key
        // needs.
        if (!ParseAnimatedProperty(property, c.property, c.channel, c.width))
            ctx.Fail("unknown property \"" + property +
                     "\" (position, rotation, scale, anchoredPosition, sizeDelta, color, alpha, fillAmount, "
                     "optionally with .x/.y/.z or .r/.g/.b/.a)");
    }
    const Json& keys = RequireArray(j, "keys", ctx);
    LoadContext::FieldScope s(ctx, "keys");
    if (keys.empty()) ctx.Fail("a curve needs at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
        LoadContext::IndexScope is(ctx, i);
        const Json& k = keys[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number())
            ctx.Fail("expected a key [time, value], got " + k.dump());
        AnimationKey key;
        key.time = k[0].get<float>();
        if (key.time < 0.0f) ctx.Fail("key times are seconds from 0");
        // Equal times pass and only a step back fails: 0, 0.5, 0.5 is accepted, 0, 0.5, 0.4 is
        // not.
        if (!c.keys.empty() && key.time < c.keys.back().time) ctx.Fail("keys must be in time order");
        const Json& v = k[1];
        // A property with one value takes a bare number as well as a list of one, so [0.3, 5] and
        // [0.3, [5]] read the same. Wider properties need a list of exactly width numbers.
        if (c.width == 1 && v.is_number()) {
            key.value[0] = v.get<float>();
        } else {
            if (!v.is_array() || static_cast<int>(v.size()) != c.width)
                ctx.Fail("\"" + property + "\" takes " + std::to_string(c.width) + " value(s) per key, got " + v.dump());
            for (int n = 0; n < c.width; ++n) {
                if (!v[static_cast<size_t>(n)].is_number()) ctx.Fail("key values are numbers, got " + v.dump());
                key.value[static_cast<size_t>(n)] = v[static_cast<size_t>(n)].get<float>();
            }
        }
        c.keys.push_back(key);
    }
    return c;
}

AnimationClip ReadClip(const Json& j, LoadContext& ctx) {
    CheckKeys(j, ctx, {"name", "length", "curves"}, "a clip");
    AnimationClip clip;
    clip.name = RequireString(j, "name", ctx);
    float lastKey = 0.0f;
    if (j.contains("curves")) {
        LoadContext::FieldScope s(ctx, "curves");
        if (!j["curves"].is_array()) ctx.Fail("expected a list of curves");
        for (size_t i = 0; i < j["curves"].size(); ++i) {
            LoadContext::IndexScope is(ctx, i);
            clip.curves.push_back(ReadCurve(j["curves"][i], ctx));
            // The last key of a curve is its latest, because ReadCurve enforces time order, and it
            // exists because ReadCurve refuses an empty key list.
            lastKey = Mathf::Max(lastKey, clip.curves.back().keys.back().time);
        }
    }
    // Without "length" the clip ends at the latest key of its curves: curves ending at 0.3 and 0.5
    // give 0.5, and no curves give 0. An explicit length replaces this and may be shorter or
    // longer.
    clip.length = lastKey;
    if (j.contains("length")) {
        LoadContext::FieldScope s(ctx, "length");
        ReadField(j["length"], clip.length, ctx);
        if (clip.length < 0.0f) ctx.Fail("a clip length is seconds, 0 or more");
    }
    return clip;
}

}  // namespace

void FieldCodec<AnimatorController>::Read(const Json& j, AnimatorController& c, LoadContext& ctx) {
    // Starts from an empty controller, because the lists below are appended to and would otherwise
    // grow on a second read into the same object.
    c = {};
    CheckKeys(j, ctx, {"parameters", "clips", "states", "defaultState", "transitions"}, "an animator controller");
    if (j.contains("parameters")) {
        LoadContext::FieldScope s(ctx, "parameters");
        if (!j["parameters"].is_object()) ctx.Fail("expected { \"name\": true/false, ... }");
        for (auto it = j["parameters"].begin(); it != j["parameters"].end(); ++it) {
            if (!it.value().is_boolean()) ctx.Fail("parameter \"" + it.key() + "\" needs true or false (boolean parameters)");
            c.parameters.push_back({it.key(), it.value().get<bool>()});
        }
    }
    if (j.contains("clips")) {
        LoadContext::FieldScope s(ctx, "clips");
        if (!j["clips"].is_array()) ctx.Fail("expected a list of clips");
        for (size_t i = 0; i < j["clips"].size(); ++i) {
            LoadContext::IndexScope is(ctx, i);
            AnimationClip clip = ReadClip(j["clips"][i], ctx);
            // Tested before the clip is added, so it cannot match itself. States pick clips by
            // name, so a second clip of the same name could never be reached.
            if (c.FindClip(clip.name) >= 0) ctx.Fail("two clips are named \"" + clip.name + "\"");
            c.clips.push_back(std::move(clip));
        }
    }
    {
        LoadContext::FieldScope s(ctx, "states");
        const Json& states = RequireArray(j, "states", ctx);
        for (size_t i = 0; i < states.size(); ++i) {
            LoadContext::IndexScope is(ctx, i);
            const Json& sj = states[i];
            CheckKeys(sj, ctx, {"name", "clip", "loop", "speed"}, "a state");
            AnimatorState state;
            state.name = RequireString(sj, "name", ctx);
            if (c.FindState(state.name) >= 0) ctx.Fail("two states are named \"" + state.name + "\"");
            if (sj.contains("clip")) {
                std::string clip = RequireString(sj, "clip", ctx);
                // Clips are complete by now, whatever the order of keys in the JSON. A state
                // without "clip" keeps the index -1.
                state.clip = c.FindClip(clip);
                if (state.clip < 0) ctx.Fail("state \"" + state.name + "\" names no clip of this animator: \"" + clip + "\"");
            }
            if (sj.contains("loop")) ReadField(sj["loop"], state.loop, ctx);
            if (sj.contains("speed")) ReadField(sj["speed"], state.speed, ctx);
            c.states.push_back(std::move(state));
        }
    }
    // The first state is the default, but an empty list needs -1, since index 0 would point at
    // nothing.
    c.defaultState = c.states.empty() ? -1 : 0;
    if (j.contains("defaultState")) {
        LoadContext::FieldScope s(ctx, "defaultState");
        if (!j["defaultState"].is_string()) ctx.Fail("expected a state name");
        c.defaultState = c.FindState(j["defaultState"].get<std::string>());
        if (c.defaultState < 0) ctx.Fail("no state named " + j["defaultState"].dump());
    }
    if (j.contains("transitions")) {
        LoadContext::FieldScope s(ctx, "transitions");
        if (!j["transitions"].is_array()) ctx.Fail("expected a list of transitions");
        for (size_t i = 0; i < j["transitions"].size(); ++i) {
            LoadContext::IndexScope is(ctx, i);
            const Json& tj = j["transitions"][i];
            CheckKeys(tj, ctx, {"from", "to", "bool", "value"}, "a transition");
            AnimatorTransition t;
            std::string from = RequireString(tj, "from", ctx), to = RequireString(tj, "to", ctx);
            // "Any" is tested before the lookup, so it always stands for every state. It shares
            // the value -1 with a failed lookup, which is why the check below compares the name
            // again.
            t.from = from == "Any" ? -1 : c.FindState(from);
            if (from != "Any" && t.from < 0) ctx.Fail("\"from\" names no state: \"" + from + "\"");
            // Unlike "from", the target has to be a real state, because the animator uses this
            // index to reach into the state list without a further check.
            t.to = c.FindState(to);
            if (t.to < 0) ctx.Fail("\"to\" names no state: \"" + to + "\"");
            if (tj.contains("bool")) {
                std::string name = RequireString(tj, "bool", ctx);
                t.parameter = c.FindParameter(name);
                if (t.parameter < 0) {
                    // Appended at the end so that indices already stored in earlier transitions
                    // stay right: with two parameters known, the new one gets index 2. Later
                    // transitions with the same name find this entry.
                    c.parameters.push_back({name, false});
                    t.parameter = static_cast<int>(c.parameters.size()) - 1;
                }
            }
            if (tj.contains("value")) {
                // Without a parameter the transition waits for the end of the clip and the value
                // would never be looked at, so it is refused.
                if (!tj.contains("bool")) ctx.Fail("\"value\" needs a \"bool\" parameter");
                ReadField(tj["value"], t.value, ctx);
            }
            c.transitions.push_back(t);
        }
    }
}

// [SECTION] writing (debug dumps)

void FieldCodec<AnimatorController>::Write(const AnimatorController& c, Json& out) {
    // Indexed by the number of the property enum, so names and channel letters must keep the
    // enum's order and change together with it.
    static const char* kNames[] = {"position", "rotation", "scale", "anchoredPosition", "sizeDelta", "color", "alpha", "fillAmount"};
    static const char* kChannels[] = {"xyz", "xyz", "xyz", "xy", "xy", "rgba", "", ""};
    out = Json::object();
    Json params = Json::object();
    for (const auto& p : c.parameters) params[p.name] = p.defaultValue;
    out["parameters"] = params;
    Json clips = Json::array();
    for (const AnimationClip& clip : c.clips) {
        Json curves = Json::array();
        for (const AnimationCurve& curve : clip.curves) {
            int p = static_cast<int>(curve.property);
            std::string property = kNames[p];
            // Property 3 with channel 1 gives "anchoredPosition.y". A negative channel means the
            // whole property and adds no suffix.
            if (curve.channel >= 0) property += std::string(".") + kChannels[p][curve.channel];
            Json keys = Json::array();
            for (const AnimationKey& k : curve.keys) {
                Json value = Json::array();
                for (int n = 0; n < curve.width; ++n) value.push_back(k.value[static_cast<size_t>(n)]);
                // A single value is written bare and several as a list, both forms ReadCurve
                // accepts.
                keys.push_back(Json::array({k.time, curve.width == 1 ? value[0] : value}));
            }
            // The JSON library turns a braced list of pairs that each start with a string into an
            // object, so this appends one object per curve.
            curves.push_back({{"path", curve.path}, {"property", property}, {"keys", keys}, {"smooth", curve.smooth}});
        }
        // The length is written even when it was derived from the keys, so reading it back does
        // not depend on them.
        clips.push_back({{"name", clip.name}, {"length", clip.length}, {"curves", curves}});
    }
    out["clips"] = clips;
    Json states = Json::array();
    for (const AnimatorState& s : c.states) {
        Json sj = {{"name", s.name}, {"loop", s.loop}, {"speed", s.speed}};
        // Left out for a state without a clip, since the reader takes a present "clip" as the name
        // of an existing one.
        if (s.clip >= 0) sj["clip"] = c.clips[static_cast<size_t>(s.clip)].name;
        states.push_back(sj);
    }
    out["states"] = states;
    // An empty controller has no default to name; the reader then arrives at -1 by itself.
    if (c.defaultState >= 0) out["defaultState"] = c.states[static_cast<size_t>(c.defaultState)].name;
    Json transitions = Json::array();
    for (const AnimatorTransition& t : c.transitions) {
        Json tj = {{"from", t.from < 0 ? std::string("Any") : c.states[static_cast<size_t>(t.from)].name},
                   {"to", c.states[static_cast<size_t>(t.to)].name}};
        // Both keys are written or neither, matching the reader's rule that "value" needs "bool".
        if (t.parameter >= 0) {
            tj["bool"] = c.parameters[static_cast<size_t>(t.parameter)].name;
            tj["value"] = t.value;
        }
        transitions.push_back(tj);
    }
    out["transitions"] = transitions;
}

}  // namespace engine
