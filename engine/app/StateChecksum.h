#pragma once
// StateChecksum: a 64-bit hash of the simulation's state (every object's active flag and local
// position, rotation and scale, every rigid body's velocity and angular velocity), by bits, in
// the world's object order. Two runs that agree on it at a frame agree on everything a player
// sees move; `--checksum-every N` prints it every N frames, so comparing two run logs finds the
// first frame where they part.

#include <cstdint>

namespace engine {

class World;

class StateChecksum {
public:
    static uint64_t Of(const World& world);
};

}  // namespace engine
