/*
 * Binds the ad id record to the reflection system, so that its values can come from scene data;
 * there is no other behaviour here.
 */
#include "game/ads/AddsIdsAll.h"

#include "engine/data/Reflect.h"

using namespace engine;

// Each string is the name the scene data uses for that member, so renaming one means changing the
// data too. A new member needs its own line here before reflection knows of it.
void AddsIdsAll::Reflect(TypeBuilder<AddsIdsAll>& t) {
    t.Field("isAltStore", &AddsIdsAll::isAltStore);
    t.Field("NetAInterstitialID", &AddsIdsAll::NetAInterstitialID);
    t.Field("NetABannerID", &AddsIdsAll::NetABannerID);
    t.Field("NetABannerCustomID", &AddsIdsAll::NetABannerCustomID);
    t.Field("NetARewardedAdID", &AddsIdsAll::NetARewardedAdID);
    t.Field("NetAAdOpen", &AddsIdsAll::NetAAdOpen);
    t.Field("NetBGameID", &AddsIdsAll::NetBGameID);
    t.Field("NetBInstertialPlacementID", &AddsIdsAll::NetBInstertialPlacementID);
    t.Field("NetBBannerPlacementID", &AddsIdsAll::NetBBannerPlacementID);
    t.Field("NetBRewardedPlacementID", &AddsIdsAll::NetBRewardedPlacementID);
    t.Field("NetCSDKKey", &AddsIdsAll::NetCSDKKey);
    t.Field("NetCInstertialID", &AddsIdsAll::NetCInstertialID);
    t.Field("NetCBannerID", &AddsIdsAll::NetCBannerID);
    t.Field("NetCRewardedID", &AddsIdsAll::NetCRewardedID);
}

OVERTAKE_REGISTER_COMPONENT(AddsIdsAll)
