/*
 * Seeds, credits and displays one stored amount. Start creates the key when it is missing, Credit
 * adds to it and saves, and both finish in UpdateCoins, which reads the store again instead of
 * keeping a copy. On a new key Start has to run before the first Credit, or that reward is
 * dropped.
 */
#include "game/ads/RewardedAddsSettings.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "game/ads/AdLookup.h"

using namespace engine;

void RewardedAddsSettings::Start() {
    isRewardedAdsOneButtonClickStatic = isRewardedAdsOneButtonClick;
    SettingsStore& store = SettingsStore::Main();
    if (!store.HasKey(DB_Key)) {
        // Credit branches on the same flag, so the number type chosen here is the one it adds to:
        // from 100, an int reward of 50 gives 150 and a float reward of 2.5 gives 102.5.
        if (IsRewardedValueInt) store.SetInt(DB_Key, StartingValue);
        else store.SetFloat(DB_Key, static_cast<float>(StartingValue));
        store.Save();
    }
    UpdateCoins();
}

void RewardedAddsSettings::Credit() {
    SettingsStore& store = SettingsStore::Main();
    if (!store.HasKey(DB_Key)) return;
    SettingsStore::Transaction reward(store);  // one commit, whatever else a reward grows to hold
    if (IsRewardedValueInt) reward.AddInt(DB_Key, RewardedValueInt);  // saturates, never wraps
    else reward.SetFloat(DB_Key, store.GetFloat(DB_Key) + RewardedValueFloat);
    if (!reward.Commit()) Log::Warning("RewardedAddsSettings: the reward to \"", DB_Key, "\" could not be saved");
    store.Save();
    // Runs after a failed commit too, so the label shows what the store holds and not the expected
    // sum.
    UpdateCoins();
}

void RewardedAddsSettings::UpdateCoins() {
    adlookup::SetText(textObjName, std::to_string(SettingsStore::Main().GetInt(DB_Key)));
}

void RewardedAddsSettings::OpenMenuScene(int levelIndex) { SceneManager::LoadScene(levelIndex); }

void RewardedAddsSettings::Reflect(TypeBuilder<RewardedAddsSettings>& t) {
    t.Field("DB_Key", &RewardedAddsSettings::DB_Key);
    t.Field("textObjName", &RewardedAddsSettings::textObjName);
    t.Field("IsRewardedValueInt", &RewardedAddsSettings::IsRewardedValueInt);
    t.Field("RewardedValueInt", &RewardedAddsSettings::RewardedValueInt);
    t.Field("RewardedValueFloat", &RewardedAddsSettings::RewardedValueFloat);
    t.Field("isRewardedAdsOneButtonClick", &RewardedAddsSettings::isRewardedAdsOneButtonClick);
    t.Message("UpdateCoins", &RewardedAddsSettings::UpdateCoins);
    t.Message("OpenMenuScene", &RewardedAddsSettings::OpenMenuScene);
}

OVERTAKE_REGISTER_COMPONENT(RewardedAddsSettings)
