#pragma once
// MessageNames: every named message and sequence the game sends or starts by name
// (SendMessage, Invoke, InvokeRepeating, CancelInvoke, IsInvoking, StartSequence,
// StopSequence, AdRequests::Request), spelled once. Each is the name a component registers in
// its Reflect (t.Message / t.Sequence); the receiver is given in the comment.
// tests/game/setup/LiteralNamesTest.cpp fails when one of these has no registered receiver,
// or when a by-name call spells a literal nothing answers.
//
// const char*, as a literal was: the by-name calls take const std::string&, so a call costs
// the same.

#include <array>

namespace MessageName {

// The player's vehicle (VehicleController; the chopper answers the controller pair too).
inline constexpr const char* EnableController = "EnableController";
inline constexpr const char* DisableController = "DisableController";
inline constexpr const char* EnableLowBattery = "EnableLowBattery";
inline constexpr const char* DisableLowBattery = "DisableLowBattery";
/// Read the tilt options again (after a calibration); the chopper answers it too.
inline constexpr const char* ReloadTiltOptions = "ReloadTiltOptions";
inline constexpr const char* EnableNightMode = "EnableNightMode";
inline constexpr const char* EnableAccelerometer = "EnableAccelerometer";
inline constexpr const char* DisableAccelerometer = "DisableAccelerometer";
inline constexpr const char* Horn = "Horn";
inline constexpr const char* Crashed = "Crashed";
inline constexpr const char* ChangingGear = "ChangingGear";  ///< sequence; argument: the target gear

// The chopper (ChopperController), its own sequences.
inline constexpr const char* StartEngine = "StartEngine";
inline constexpr const char* Init = "Init";

// The run (PlayerHandler).
inline constexpr const char* GameWin = "GameWin";
inline constexpr const char* GameOver = "GameOver";  ///< sequence; argument: the run was won
inline constexpr const char* CheckBattery = "CheckBattery";
inline constexpr const char* DelayedDisplay = "DelayedDisplay";

// The arena (ArenaHandler, AICarDriver, MagicBox).
inline constexpr const char* CountDown = "CountDown";
inline constexpr const char* LevelProgress = "LevelProgress";
inline constexpr const char* RandomizeTarget = "RandomizeTarget";
inline constexpr const char* ResetTime = "ResetTime";
inline constexpr const char* ChangeGear = "ChangeGear";  ///< sequence; argument: the target gear
inline constexpr const char* AnimateBox = "AnimateBox";
inline constexpr const char* DisplayScore = "DisplayScore";  ///< argument: the coins won

// The highway and its props (TrafficCarDriver, CollectableObjets, Oil, SelfDestroy).
inline constexpr const char* RandomizeSpeed = "RandomizeSpeed";
inline constexpr const char* AnimateObjects = "AnimateObjects";
inline constexpr const char* Slip = "Slip";
inline constexpr const char* DestroyAfterDelay = "DestroyAfterDelay";

// Menus and scene loads (MenuHandlerMainMenu, MenuHandlerGameplay, LightsShowroom,
// LoadSceneByIndex, AsyncOperationProgressExample, SplashScreenScene, OpenInternetCanvas).
inline constexpr const char* WaitMe = "waitMe";  ///< sequence; argument: the menu to show
inline constexpr const char* HideBannerAdd = "HideBannerAdd";
inline constexpr const char* ChangeColors = "ChangeColors";
inline constexpr const char* Load = "Load";
inline constexpr const char* PlayNow = "PlayNow";
inline constexpr const char* LoadScene = "LoadScene";    ///< sequence; argument: the scene name
inline constexpr const char* LoadButton = "LoadButton";  ///< argument: the scene name
inline constexpr const char* LoadNextScene = "LoadNextScene";

// The ad facade (AdCallScriptBannerAll, AdCallScriptsInterstitialAll, NativeAddCross): what
// AdRequests::Request sends, and the facade's own timers.
inline constexpr const char* ShowAllBannerAds = "ShowAllBannerAds";
inline constexpr const char* HideAllBannerAds = "HideAllBannerAds";
inline constexpr const char* ShowCustomBannerNetA = "ShowCustomBannerNetA";
inline constexpr const char* HideCustomBannerNetA = "HideCustomBannerNetA";
inline constexpr const char* ShowAllInterstitialAds = "ShowAllInterstitialAds";
inline constexpr const char* ChangeNativeAdd = "ChangeNativeAdd";

/// Every name above, for the check that each has a receiver.
inline constexpr std::array All{
    EnableController, DisableController, EnableLowBattery, DisableLowBattery, EnableNightMode,
    EnableAccelerometer, DisableAccelerometer, Horn, Crashed, ChangingGear, StartEngine, Init,
    GameWin, GameOver, CheckBattery, DelayedDisplay, CountDown, LevelProgress, RandomizeTarget,
    ResetTime, ChangeGear, AnimateBox, DisplayScore, RandomizeSpeed, AnimateObjects, Slip,
    DestroyAfterDelay, WaitMe, HideBannerAdd, ChangeColors, Load, PlayNow, LoadScene, LoadButton,
    LoadNextScene, ShowAllBannerAds, HideAllBannerAds, ShowCustomBannerNetA, HideCustomBannerNetA,
    ShowAllInterstitialAds, ChangeNativeAdd, ReloadTiltOptions};

}  // namespace MessageName
