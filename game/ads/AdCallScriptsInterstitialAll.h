#pragma once
// AdCallScriptsInterstitialAll: the interstitial and scene operations of the ad facade.
//
//  - ShowAllInterstitialAds: network B's interstitial when its wrapper reports it loaded
//    (that flag survives shows, so network B keeps precedence once it has loaded), else
//    network A's, which shows only while the network's own ad is still loaded.
//  - OpenNextSceneAsync(name): shows loadingBarPanel and asks the scene loader on it to load
//    the scene (the named message "LoadButton").
//  - openNextSceneNormal(name): loads the scene at once.

#include "engine/scene/Component.h"

#include <string>

class AdCallScriptsInterstitialAll : public engine::Component {
    OVERTAKE_COMPONENT(AdCallScriptsInterstitialAll)
public:
    engine::Ref<engine::SceneObject> loadingBarPanel;
    std::string CallingCode;  ///< notes for the scene editor; not read
    std::string YourNotes;    ///< notes for the scene editor; not read

    void ShowAllInterstitialAds();
    void OpenNextSceneAsync(const std::string& LevelName);
    void openNextSceneNormal(const std::string& levelname);
};
