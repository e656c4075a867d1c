/*
 * Keeps each requested pulse in a bounded list and passes it to the platform's motor only while
 * that motor is open, so requests made before Open or after Close still show in Requests.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>

namespace engine {

namespace {
constexpr size_t kKept = 64;
std::vector<Haptics::Pulse>& Recorded() {
    static std::vector<Haptics::Pulse> pulses;
    return pulses;
}
bool g_open = false;
}  // namespace

void Haptics::Play(float strength, float seconds) {
    const Pulse p{std::clamp(strength, 0.0f, 1.0f), std::clamp(seconds, 0.0f, 1.0f)};
    std::vector<Pulse>& pulses = Recorded();
    // The oldest pulse makes room: after 65 requests the list holds numbers 2 to 65.
    if (pulses.size() >= kKept) pulses.erase(pulses.begin());
    pulses.push_back(p);
    if (g_open && p.strength > 0.0f && p.seconds > 0.0f) haptics_device::Play(p.strength, p.seconds);
}

bool Haptics::Open() {
    if (!g_open) g_open = haptics_device::Open();
    return g_open;
}

void Haptics::Close() {
    if (g_open) haptics_device::Close();
    g_open = false;
}

const std::vector<Haptics::Pulse>& Haptics::Requests() { return Recorded(); }
void Haptics::ClearRequests() { Recorded().clear(); }

}  // namespace engine
