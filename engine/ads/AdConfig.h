#pragma once
// AdConfig: the behaviour of both simulated networks, read from a JSON file:
//
//   { "networkA": { "initLatency": 0.5, "interstitialInterval": 90,
//                   "banner":       { "fill": true, "latency": 1.0 },
//                   "interstitial": { "fill": true, "latency": 1.5, "length": 3, "autoClose": -1 },
//                   "rewarded":     { "fill": false, "failMessage": "No fill", "reward": "completed" },
//                   "appOpen":      { "showError": "Ad failed to present" } },
//     "networkB": { "initError": "", "placements": { "Rewarded_Android": "rewarded" }, ... } }
//
// Every key is optional: a file changes what it names over what came before (the built-in
// defaults, or another file). An unknown key or a wrong type is an error naming the key, and
// nothing of the file is taken then. Times are seconds from 0 to an hour (autoClose: any
// negative number means never); a file is at most kMaxFileBytes.

#include "engine/ads/AdTypes.h"

#include <array>
#include <string>

namespace engine::ads {

struct AdConfig {
    std::array<NetworkBehaviour, 2> networks;  ///< indexed by AdNetwork

    static constexpr size_t kMaxFileBytes = 1u << 20;  ///< a configuration is a few hundred bytes
    static constexpr size_t kMaxNesting = 16;          ///< it nests four levels

    /// The built-in behaviour: everything fills after half a second, rewarded views complete.
    static AdConfig Defaults();
    /// Parses JSON text over the defaults; false with a message naming the bad key.
    static bool Parse(const std::string& text, AdConfig& out, std::string* error);
    static bool LoadFile(const std::string& path, AdConfig& out, std::string* error);
};

}  // namespace engine::ads
