#pragma once
// AdRequests: the one way game code asks the ad layer for something.
//
//  1. Find the active scene object "AdCallScriptPrefab" (the ad facade object). Absent, or
//     inactive because the device was offline at start-up: nothing happens.
//  2. No internet connection: the line "Put your functionality here" goes to the debug log
//     and nothing else happens.
//  3. Otherwise each operation, in the order given, is sent as a named message to the facade
//     object's components (no error when none answers it), e.g.
//       AdRequests::Request({"ShowAllInterstitialAds", "ShowAllBannerAds", "ShowCustomBannerNetA"});
// The facade components (AdCallScriptBannerAll, AdCallScriptsInterstitialAll) answer the
// operations by name, so callers never include the ad subsystem.

#include <initializer_list>
#include <string>

class AdRequests {
public:
    static constexpr const char* FacadeObjectName = "AdCallScriptPrefab";
    static constexpr const char* OfflineLogLine = "Put your functionality here";

    /// Sends the facade operations in order (see the steps above).
    static void Request(std::initializer_list<const char*> operations);
};
