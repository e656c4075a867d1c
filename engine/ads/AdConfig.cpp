/*
 * Turns JSON text into the behaviour of the two simulated networks. Parse works on a copy of the
 * caller's configuration: ReadNetwork and ReadFormat assign the values they find straight into
 * that copy, and the first bad key throws a BadKey carrying its dotted path. The copy replaces the
 * caller's value only after every key was accepted, so a rejected text changes nothing. LoadFile
 * puts a bounded file read in front of Parse and the path in front of its message.
 */
#include "engine/ads/AdConfig.h"
#include "engine/core/FileReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::ads {

const char* ToString(AdNetwork network) { return network == AdNetwork::A ? "network A" : "network B"; }

// These strings are also the keys of the JSON file, since FormatNamed compares against them:
// rewording one changes which files are accepted.
const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        default: return "appOpen";
    }
}

namespace {
using nlohmann::json;

// Carries a finished message. It is unrelated to json::exception, so Parse can catch the two
// separately and prefix only the library's messages.
struct BadKey : std::runtime_error {
    using std::runtime_error::runtime_error;
};

AdFormat FormatNamed(const std::string& name, const std::string& where) {
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        if (name == ToString(f)) return f;
    throw BadKey(where + ": unknown format \"" + name + "\"");
}

// Replaces the library's type error with one that names the key at fault.
template <typename T> T Read(const json& j, const std::string& where) {
    try {
        return j.get<T>();
    } catch (const json::exception&) {
        throw BadKey(where + ": wrong type");
    }
}

// Longest wait or ad the simulation takes, in seconds: an hour, far past any real network's.
constexpr double kMaxSeconds = 3600.0;

/// A number of seconds from `lo` to `hi` (an hour unless given), checked as the JSON number it
/// is (a float conversion would turn 1e39 into an infinity first).
float ReadSeconds(const json& j, const std::string& where, double lo, double hi = kMaxSeconds) {
    if (!j.is_number()) throw BadKey(where + ": wrong type");
    const double v = j.get<double>();
    // Compared while still a double, so 1e39 fails the upper bound here and never reaches the
    // cast. A negative `lo` marks the setting where negative means never, and only changes the
    // wording.
    if (!std::isfinite(v) || v < lo || v > hi) {
        const std::string top = std::to_string(static_cast<long long>(hi));
        throw BadKey(where + (lo < 0 ? ": must be a number of seconds up to " + top + " (negative: never), not "
                                     : ": must be a number of seconds from 0 to " + top + ", not ") +
                     j.dump());
    }
    return static_cast<float>(v);
}

void ReadFormat(const json& j, FormatBehaviour& f, const std::string& where) {
    if (!j.is_object()) throw BadKey(where + ": expected an object");
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + key;
        // Keys the object doesn't name keep their earlier value. For autoClose, clamping at -1
        // keeps every negative negative: -20 becomes -1 and -0.5 stays, and both mean never.
        if (key == "fill") f.fill = Read<bool>(value, at);
        else if (key == "failMessage") f.failMessage = Read<std::string>(value, at);
        else if (key == "latency") f.latency = ReadSeconds(value, at, 0.0);
        else if (key == "length") f.length = ReadSeconds(value, at, 0.0);
        else if (key == "showError") f.showError = Read<std::string>(value, at);
        else if (key == "autoClose") f.autoClose = std::max(ReadSeconds(value, at, -kMaxSeconds), -1.0f);
        else if (key == "reward") {
            const std::string r = Read<std::string>(value, at);
            if (r == "completed") f.reward = ViewOutcome::Completed;
            else if (r == "skipped") f.reward = ViewOutcome::Skipped;
            else if (r == "undetermined") f.reward = ViewOutcome::Undetermined;
            else throw BadKey(at + ": expected completed, skipped or undetermined");
        } else throw BadKey(at + ": unknown key");
        if (f.latency < 0 || f.length < 0) throw BadKey(at + ": must not be negative");
    }
}

// A key that is none of the network's own settings is taken for a format name, so a misspelt
// setting is reported as a format: `networkA.bannr: unknown format "bannr"`.
void ReadNetwork(const json& j, NetworkBehaviour& n, const std::string& where) {
    if (!j.is_object()) throw BadKey(where + ": expected an object");
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + key;
        if (key == "initLatency") n.initLatency = ReadSeconds(value, at, 0.0);
        else if (key == "interstitialInterval") n.interstitialInterval = ReadSeconds(value, at, 0.0, 86400.0);
        else if (key == "initError") n.initError = Read<std::string>(value, at);
        else if (key == "placements") {
            if (!value.is_object()) throw BadKey(at + ": expected an object");
            // Placements are merged by id: a repeated id takes the new format, and ids not named
            // here remain.
            for (const auto& [id, format] : value.items())
                n.placements[id] = FormatNamed(Read<std::string>(format, at + "." + id), at + "." + id);
        } else ReadFormat(value, n.Format(FormatNamed(key, at)), at);
    }
}
}  // namespace

AdConfig AdConfig::Defaults() {
    AdConfig c;
    for (auto& n : c.networks)
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
            n.formats[f] = FormatBehaviour{};
    return c;
}

bool AdConfig::Parse(const std::string& text, AdConfig& out, std::string* error) {
    // Starting from `out` rather than from the defaults is what lets a second file change only the
    // settings it names.
    AdConfig c = out;
    // Checked on the raw text, so input nested too deeply is refused before any JSON tree is
    // built.
    if (std::string why; !FileReader::CheckNesting(text, kMaxNesting, why)) {
        if (error) *error = "ads configuration: " + why;
        return false;
    }
    try {
        const json j = json::parse(text);
        if (!j.is_object()) throw BadKey("ads configuration: expected an object");
        for (const auto& [key, value] : j.items()) {
            // "comment" may hold any value, but only at this level; inside a network it would be
            // looked up as a format and rejected.
            if (key == "networkA") ReadNetwork(value, c.networks[0], key);
            else if (key == "networkB") ReadNetwork(value, c.networks[1], key);
            else if (key != "comment") throw BadKey(key + ": unknown key");
        }
    } catch (const json::exception& e) {
        if (error) *error = std::string("ads configuration: ") + e.what();
        return false;
    } catch (const BadKey& e) {
        if (error) *error = e.what();
        return false;
    }
    out = std::move(c);
    return true;
}

bool AdConfig::LoadFile(const std::string& path, AdConfig& out, std::string* error) {
    std::string text, why;
    if (!FileReader::ReadJson(path, text, why, kMaxFileBytes, kMaxNesting)) {
        if (error) *error = "ads configuration: cannot read " + why;
        return false;
    }
    if (Parse(text, out, error)) return true;
    // Parse has filled `error` whenever the caller passed one, so it can be extended here.
    if (error) *error = path + ": " + *error;
    return false;
}

}  // namespace engine::ads
