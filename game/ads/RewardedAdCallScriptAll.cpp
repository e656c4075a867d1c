/*
 * Routes a button press to a rewarded component on the same object, choosing by presence alone and
 * not by whether an ad is loaded. The chosen component then decides for itself whether to show an
 * ad, fall back or do nothing.
 */
#include "game/ads/RewardedAdCallScriptAll.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/ads/NetARewardedAdScriptLegacy.h"
#include "game/ads/NetBRewardedAdScript.h"

using namespace engine;

void RewardedAdCallScriptAll::ShowAllRewardedAdsRespectively() {
    // The branches exclude each other: with both components present, network A is not called from
    // here, and the fall-back to it happens inside ShowRewardedAdNetB.
    if (auto* b = GetComponent<NetBRewardedAdScript>()) b->ShowRewardedAdNetB();
    else if (auto* a = GetComponent<NetARewardedAdScriptLegacy>()) a->ShowRewardedAdNetA();
    else Log::Info("No Add Call Implemented. Put your functionality here");
}

void RewardedAdCallScriptAll::NetBRewardedAddShow() {
    // Unlike the one-button entry, a missing component is passed over without a log line.
    if (auto* b = GetComponent<NetBRewardedAdScript>()) b->ShowRewardedAdNetB();
}

void RewardedAdCallScriptAll::Reflect(TypeBuilder<RewardedAdCallScriptAll>& t) {
    t.Field("CallingCodeOnOneButton", &RewardedAdCallScriptAll::CallingCodeOnOneButton);
    t.Field("ReadThis", &RewardedAdCallScriptAll::ReadThis);
    t.Field("CallingCodeSperately", &RewardedAdCallScriptAll::CallingCodeSperately);
    t.Message("ShowAllRewardedAdsRespectively", &RewardedAdCallScriptAll::ShowAllRewardedAdsRespectively);
    t.Message("NetBRewardedAddShow", &RewardedAdCallScriptAll::NetBRewardedAddShow);
    t.Message("NetDRewardedAddShow", &RewardedAdCallScriptAll::NetDRewardedAddShow);
    t.Message("NetERewardedAddShow", &RewardedAdCallScriptAll::NetERewardedAddShow);
}

OVERTAKE_REGISTER_COMPONENT(RewardedAdCallScriptAll)
