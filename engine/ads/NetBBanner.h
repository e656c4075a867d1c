#pragma once
// NetB Banner: network B's one banner. Load fills it (hidden), Show draws it at the set
// position, Hide takes it off screen and keeps it for the next Show unless destroy is set.
// Callbacks run on the main thread.

#include <functional>
#include <string>

namespace engine::netb {

enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct BannerOptions {
    std::function<void()> clickCallback;
    std::function<void()> hideCallback;
    std::function<void()> showCallback;
};

class Banner {
public:
    static void SetPosition(BannerPosition position);
    static void Load(const std::string& placementId, BannerLoadOptions options);
    static void Show(const std::string& placementId, BannerOptions options = {});
    static void Hide(bool destroy = false);
    static bool isLoaded();
    static bool isShown();
};

}  // namespace engine::netb
