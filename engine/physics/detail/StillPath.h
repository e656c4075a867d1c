#pragma once
// The wheel solver's switch for bodies that cannot turn (private to engine/physics; no Bullet
// here, so tests can flip it).

namespace engine::detail {

/// Whether a body that cannot turn (every angular factor zero and no spin, as a traffic car
/// locked to the road axis) takes the wheel solve without angular terms (true); false solves
/// it with the full terms, which must move it the same to the bit (tests compare the two).
inline bool wheelStillPath = true;

}  // namespace engine::detail
