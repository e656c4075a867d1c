#pragma once
// Tags: every object tag and layer name the game looks for, spelled once. Scene and template
// files write the same strings ("tag": "Player", "layer": "TrafficCar"), so a value never
// changes alone. tests/game/setup/LiteralNamesTest.cpp fails when one is spelled as a literal
// anywhere else in game/.
//
// const char*, as a literal was: CompareTag, FindWithTag and NameToLayer take
// const std::string&, so a call costs the same.

#include <array>

namespace Tag {

inline constexpr const char* Player = "Player";          ///< the car the player drives
inline constexpr const char* MainCamera = "MainCamera";  ///< the gameplay camera
inline constexpr const char* AI = "AI";                  ///< an arena opponent
inline constexpr const char* BrakeZone = "BrakeZone";    ///< an arena zone where opponents brake
inline constexpr const char* DeadZone = "DeadZone";      ///< falling in ends the car's match
inline constexpr const char* MagicBox = "MagicBox";      ///< the arena's score box

// The pickups (Pickups.h): the tag is the kind's name.
inline constexpr const char* Battery = "Battery";
inline constexpr const char* TwentyFiveCoins = "TwentyFiveCoins";
inline constexpr const char* FiftyCoins = "FiftyCoins";
inline constexpr const char* HundredCoins = "HundredCoins";
inline constexpr const char* FiveHundredCoins = "FiveHundredCoins";

inline constexpr std::array All{Player,  MainCamera,      AI,         BrakeZone,    DeadZone,        MagicBox,
                                Battery, TwentyFiveCoins, FiftyCoins, HundredCoins, FiveHundredCoins};

}  // namespace Tag

namespace LayerName {

inline constexpr const char* Vehicle = "Vehicle";        ///< player and arena cars
inline constexpr const char* TrafficCar = "TrafficCar";  ///< highway traffic
inline constexpr const char* Ground = "Ground";          ///< floors and road slabs: what a car can stand on
/// Wheel colliders; no scene defines it today, so a lookup finds -1 and matches nothing.
inline constexpr const char* Wheel = "Wheel";

inline constexpr std::array All{Vehicle, TrafficCar, Ground, Wheel};

}  // namespace LayerName
