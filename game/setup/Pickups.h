#pragma once
// The pickups of a run: batteries and coins worth 25, 50, 100 or 500. A pickup is recognised
// by the tag of its object, which is its kind's name ("Battery", "TwentyFiveCoins", ...);
// collectable fields give their children these tags and the player run collects by them. The
// tags are spelled in Tags.h.

#include "engine/scene/SceneObject.h"
#include "game/setup/Tags.h"

#include <array>
#include <optional>

enum class PickupKind { Battery = 0, TwentyFiveCoins = 1, FiftyCoins = 2, HundredCoins = 3, FiveHundredCoins = 4 };

inline constexpr std::array<PickupKind, 5> AllPickupKinds{PickupKind::Battery, PickupKind::TwentyFiveCoins,
                                                          PickupKind::FiftyCoins, PickupKind::HundredCoins,
                                                          PickupKind::FiveHundredCoins};

/// The tag of a pickup of this kind.
inline const char* PickupTag(PickupKind kind) {
    constexpr const char* tags[] = {Tag::Battery, Tag::TwentyFiveCoins, Tag::FiftyCoins, Tag::HundredCoins,
                                    Tag::FiveHundredCoins};
    return tags[static_cast<int>(kind)];
}

/// The coins a pickup of this kind is worth (0 for a battery).
inline int PickupCoins(PickupKind kind) {
    constexpr int coins[] = {0, 25, 50, 100, 500};
    return coins[static_cast<int>(kind)];
}

/// The kind of pickup an object is, by its tag; none for any other object.
inline std::optional<PickupKind> PickupKindOf(const engine::SceneObject& object) {
    for (PickupKind kind : AllPickupKinds)
        if (object.CompareTag(PickupTag(kind))) return kind;
    return std::nullopt;
}
