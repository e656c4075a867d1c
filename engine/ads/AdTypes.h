#pragma once
// The shared vocabulary of the two simulated ad networks: which network, which format, how a
// load turns out, how a full-screen view ends and how each format is served (the behaviour
// read from the configuration file or set by a test).

#include <map>
#include <string>

namespace engine::ads {

enum class AdNetwork { A = 0, B = 1 };
enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };
/// How a full-screen view ends: watched to the end, closed early (skipped), or unknown.
enum class ViewOutcome { Completed = 0, Skipped = 1, Undetermined = 2 };
enum class AppState { Foreground = 0, Background = 1 };
/// Why a full-screen ad could not be shown.
enum class ShowFailure { NotReady = 0, AlreadyShowing = 1, NetworkError = 2 };

const char* ToString(AdNetwork network);
const char* ToString(AdFormat format);

/// How a network serves one format.
struct FormatBehaviour {
    bool fill = true;                     ///< loads succeed (true) or fail with failMessage
    std::string failMessage = "No fill";
    float latency = 0.5f;                 ///< real seconds from a load request to its outcome
    float length = 5.0f;                  ///< seconds a full-screen ad plays; a rewarded ad's close control appears after it
    ViewOutcome reward = ViewOutcome::Completed;  ///< how a rewarded view ends
    std::string showError;                ///< non-empty: every show of this format fails with it
    float autoClose = -1.0f;              ///< seconds after appearing that the ad closes by itself (< 0: never; rewarded: not before its length)
};

/// How a network behaves as a whole.
struct NetworkBehaviour {
    float initLatency = 0.5f;             ///< real seconds until initialisation reports back
    std::string initError;                ///< non-empty: initialisation fails with it
    /// Frequency cap: real seconds that must pass after an interstitial of this network is shown
    /// before it shows another (a show asked for sooner fails as not ready; the ad stays loaded).
    float interstitialInterval = 90.0f;
    std::map<AdFormat, FormatBehaviour> formats;
    /// Network B addresses ads by placement id; this says which format each placement serves.
    /// A placement not listed here fails to load ("Placement not found").
    std::map<std::string, AdFormat> placements;

    FormatBehaviour& Format(AdFormat f) { return formats[f]; }
};

/// One load result a test scripts ahead of the configured behaviour.
struct LoadOutcome {
    bool fill = true;
    std::string message;  ///< the error message of a failed load
    static LoadOutcome Fill() { return {true, ""}; }
    static LoadOutcome Fail(std::string message = "No fill") { return {false, std::move(message)}; }
};

}  // namespace engine::ads
