#pragma once
// NetB: network B's SDK — initialisation with the game id and test flag, and full-screen
// placements (interstitial or rewarded, as the configuration maps each placement id) loaded
// and shown with listeners. Callbacks run on the main thread.
//
//  - A load asked for before initialisation has completed waits for it (and fails with
//    INITIALIZE_FAILED when initialisation fails or was never started).
//  - A placement is ready from its load until it is shown; showing one that is not ready
//    reports NOT_READY through the show listener.
//  - A shown placement ends with OnShowComplete: COMPLETED for an interstitial, the
//    configured outcome (completed, skipped, unknown) for a rewarded one.

#include "engine/ads/NetBListeners.h"

#include <string>

namespace engine::netb {

class NetB {
public:
    static void Initialize(const std::string& gameId, bool testMode, InitializationListener* listener);
    static bool IsInitialized();
    static bool testMode();
    static const std::string& gameId();
    static void Load(const std::string& placementId, LoadListener* listener);
    static void Show(const std::string& placementId, ShowListener* listener);
    /// The placement is loaded and not shown since.
    static bool IsReady(const std::string& placementId);
};

}  // namespace engine::netb
