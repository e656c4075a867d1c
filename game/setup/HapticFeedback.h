#pragma once
// HapticFeedback: the game's vibrations, each a short pulse of the device's motor
// (engine::Haptics) while the player's "Haptics" option is on (the default): a strong one on a
// crash, a light tick on a near miss, a faint one on a pickup.

namespace HapticFeedback {

void Crash();
void NearMiss();
void Pickup();

}  // namespace HapticFeedback
