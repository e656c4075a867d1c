#pragma once
// RewardedAddsSettings: what a completed rewarded view grants in a scene with the
// settings-key set-up — an integer or float amount added to the settings key DB_Key (saved
// at once), shown as an integer in the text object named textObjName.
//
//  - Start: the scene's one-click setting becomes the one in force (type-wide, kept across
//    scenes); a missing key is created with 100 (int or float as the mode says) and saved;
//    the label is refreshed.
//  - Credit: a key that does not exist is not credited.

#include "engine/scene/Component.h"

#include <string>

class RewardedAddsSettings : public engine::Component {
    OVERTAKE_COMPONENT(RewardedAddsSettings)
public:
    static constexpr int StartingValue = 100;

    std::string DB_Key;
    std::string textObjName;
    bool IsRewardedValueInt = true;
    int RewardedValueInt = 0;
    float RewardedValueFloat = 0.0f;
    bool isRewardedAdsOneButtonClick = false;
    static inline bool isRewardedAdsOneButtonClickStatic = false;

    void UpdateCoins();
    /// Adds the reward of one completed view to the key.
    void Credit();
    /// Button hook: loads the scene at this build index.
    void OpenMenuScene(int levelIndex);

    void Start() override;
};
