#pragma once
// Network A's small value types: ad requests, sizes, positions, errors, rewards, paid values.

#include "engine/ads/AdTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::neta {

using ads::AppState;

/// What the game sends with a load: keywords that target the ad.
struct AdRequest {
    std::vector<std::string> keywords;
    AdRequest& AddKeyword(std::string keyword) {
        keywords.push_back(std::move(keyword));
        return *this;
    }
};

/// Banner size in the network's screen units; width -1 spans the screen (the smart banner).
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize SmartBanner() { return {-1, 50}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

struct AdError {
    std::string message;
    const std::string& GetMessage() const { return message; }
};

/// The network's own reward of a rewarded ad (the game decides what it grants).
struct Reward {
    double amount = 10;
    std::string type = "Reward";
};

/// The revenue reported by a paid event.
struct AdValue {
    std::string currencyCode = "USD";
    int64_t value = 0;  ///< micros
};

struct InitializationStatus {
    bool complete = true;
};

const char* ToString(AppState state);
/// The network's public test ad units start with "test-a/"; they serve ads marked as tests.
inline bool IsTestAdUnit(const std::string& id) { return id.rfind("test-a/", 0) == 0; }

}  // namespace engine::neta
