#include "engine/platform/DeviceMotion.h"

namespace engine {

// Desktop sensors (tablets, convertibles) come through SDL's sensor API instead.
std::optional<MotionReading> DeviceMotion::Latest() { return std::nullopt; }

}  // namespace engine
