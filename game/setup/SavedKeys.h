#pragma once
// SavedKeys: every settings-store key the game reads or writes, spelled once. The values are
// what saved games on players' devices hold: never change one (a renamed key loses the value).
// SavedState checks the keys on every open; tests/game/setup/LiteralNamesTest.cpp fails when a
// key is spelled as a literal anywhere else in game/.
//
// const char*, as a literal was: the store takes const std::string&, so a call costs the same.

#include <array>

namespace SavedKey {

inline constexpr const char* PlayerCoins = "PlayerCoins";              ///< banked coins (int, >= 0)
inline constexpr const char* TotalHighwayPlays = "TotalHighwayPlays";  ///< highway runs started (int)
inline constexpr const char* TotalArenaPlays = "TotalArenaPlays";      ///< arena matches started (int)
inline constexpr const char* FreeRoamPlays = "FreeRoamPlays";          ///< free-roam drives started (int)
inline constexpr const char* CarIndex = "CarIndex";                    ///< chosen car, a VehicleList index (int)
inline constexpr const char* PlayerVolume = "PlayerVolume";            ///< sound on when non-zero (int)
inline constexpr const char* LensFlares = "LensFlares";                ///< lens flares on when 1 (int)
inline constexpr const char* ControllerType = "ControllerType";        ///< tilt steering when non-zero (int)
inline constexpr const char* CamMode = "CamMode";                      ///< chase camera preset, 0..3 (int)
inline constexpr const char* UserRated = "userrated";                  ///< the player rated the game (int)
inline constexpr const char* Privacy = "Privacy";                      ///< consent given: the text "true"
inline constexpr const char* BestDistance = "BestDistance";            ///< longest highway run, km (float)
inline constexpr const char* SceneIndex = "SceneIndex";                ///< chosen gameplay scene's name (text)
inline constexpr const char* TiltSensitivity = "TiltSensitivity";      ///< tilt steering gain (float)
inline constexpr const char* TiltDeadZone = "TiltDeadZone";            ///< tilt dead zone, 0..0.9 (float)
inline constexpr const char* TiltNeutralX = "TiltNeutralX";            ///< calibrated tilt x at rest, g in -1..1 (float)
inline constexpr const char* TiltNeutralY = "TiltNeutralY";            ///< calibrated tilt y at rest, g in -1..1 (float)
inline constexpr const char* ControlModeOffered = "ControlModeOffered";  ///< the tilt prompt was shown (any)
inline constexpr const char* GraphicsQuality = "GraphicsQuality";      ///< chosen quality level, 0..5 (int)
inline constexpr const char* ArenaDifficulty = "ArenaDifficulty";      ///< arena opponents: 0 easy, 1 normal, 2 hard (int)
inline constexpr const char* SpeedEffect = "SpeedEffect";              ///< speed streaks at high speed, on unless 0 (int)
inline constexpr const char* GraphicsAuto = "GraphicsAuto";            ///< the game picks the quality level when 1 (int)
inline constexpr const char* TouchButtonScale = "TouchButtonScale";    ///< touch-control size, percent 80..150 (int)
inline constexpr const char* MirroredControls = "MirroredControls";    ///< pedals left, steering right when 1 (int)
inline constexpr const char* SteerSensitivity = "SteerSensitivity";    ///< steering-button gain, 0.5..2 (float)
inline constexpr const char* AutoAccelerate = "AutoAccelerate";        ///< the gas held by itself when 1 (int)
inline constexpr const char* TextSize = "TextSize";                    ///< 0 normal, 1 large (int)
inline constexpr const char* Haptics = "Haptics";                      ///< vibration on events when non-zero (int)
inline constexpr const char* ReducedMotion = "ReducedMotion";          ///< no shake or streaks, gentle FOV when 1 (int)
inline constexpr const char* ColourSafeHud = "ColourSafeHud";          ///< HUD states marked by shape and text when 1 (int)

/// Prefixes of per-index keys (prefix + decimal index); only their presence counts.
inline constexpr const char* OwnedCarPrefix = "OwnedCarIndex";    ///< car index owned
inline constexpr const char* OwnedModePrefix = "OwnedModeIndex";  ///< game mode index open
/// Prefix of the per-scene best run (prefix + scene name): the run's record as a run code
/// (text, game/ghost/RunCode.h), the ghost raced in that scene.
inline constexpr const char* BestRunPrefix = "BestRun.";

/// Every key and prefix above, for the checks that must see them all.
inline constexpr std::array All{PlayerCoins,  TotalHighwayPlays, TotalArenaPlays, FreeRoamPlays,   CarIndex,
                                PlayerVolume, LensFlares,        ControllerType,  CamMode,         UserRated,
                                Privacy,      BestDistance,      SceneIndex,      TiltSensitivity, TiltDeadZone,
                                TiltNeutralX, TiltNeutralY,      ControlModeOffered, GraphicsQuality, ArenaDifficulty, SpeedEffect,
                                GraphicsAuto, TouchButtonScale,  MirroredControls, SteerSensitivity, AutoAccelerate,
                                TextSize,     Haptics,           ReducedMotion,   ColourSafeHud,
                                OwnedCarPrefix, OwnedModePrefix, BestRunPrefix};

}  // namespace SavedKey
