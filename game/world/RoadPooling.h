#pragma once
// RoadPooling: leap-frogs the highway's road segments. The segments are laid out in the scene
// end to end along +z as one chain 241.4 m long; every frame tick a segment whose z is more
// than `distance` behind the player jumps forward by exactly that length (one stride per
// segment per tick), so the chain always lies around the player. Segments are only moved.
// Each segment may carry several looks as children named in `designs` (what stands beside and
// above the road; the slab and guard colliders are the segment's own and never change): the
// segment at chain place n shows designs[DesignAt(n)], a fixed hash of n, so every run passes
// the same street and no random number is drawn.

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <string>
#include <vector>

class RoadPooling : public engine::Component {
    OVERTAKE_COMPONENT(RoadPooling)
public:
    static constexpr float Stride = 241.4f;  ///< metres: total length of the segment chain

    static inline engine::Ref<RoadPooling> _Instance;
    static RoadPooling* Instance() { return engine::SceneInstance(_Instance); }

    engine::Ref<engine::Transform> player;              ///< the player vehicle, set by the spawner
    std::vector<engine::Ref<engine::Transform>> road;   ///< the segments, end to end along z (setting)
    float distance = 1.0f;   ///< metres a segment may fall behind the player before it jumps (setting)
    int pooledCount = 0;     ///< setting; not read
    int poolableCount = 5;   ///< setting; not read
    std::vector<engine::Ref<engine::SceneObject>> pooledObjects;  ///< not used
    /// Names of the looks under each segment (setting; a name may repeat to make it commoner);
    /// empty: the segments' children are left as they are.
    std::vector<std::string> designs;

    /// Index into `designs` (of `count` names) for the segment at chain place `place` (its z
    /// over one segment's length): place 0, where the run starts, shows the first; later places
    /// a fixed hash of the place.
    static int DesignAt(int64_t place, int count);

    /// Does nothing: the segments are the scene's own. The spawner calls it all the same.
    void Initializing() {}

    void Start() override;
    void Update() override { AnimateObjects(); }

private:
    void AnimateObjects();
    /// Shows the segment's look for its place, hides the others.
    void ShowDesign(engine::Transform& segment) const;
};
