/*
 * Sends each game event's fixed strength and length through one helper, which asks for the
 * player's option anew on every call.
 */
#include "game/setup/HapticFeedback.h"

#include "engine/platform/Haptics.h"
#include "game/setup/PlayerOptions.h"

namespace HapticFeedback {

namespace {
void Pulse(float strength, float seconds) {
    if (PlayerOptions::HapticsOn()) engine::Haptics::Play(strength, seconds);
}
}  // namespace

void Crash() { Pulse(1.0f, 0.25f); }
void NearMiss() { Pulse(0.5f, 0.06f); }
void Pickup() { Pulse(0.3f, 0.04f); }

}  // namespace HapticFeedback
