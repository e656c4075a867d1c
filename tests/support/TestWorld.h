#pragma once
// A headless world for tests: fixed clock, fixed seed, every engine system installed
// headless (physics, input, audio, UI, ... and the scene manager).

#include "engine/core/Random.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/EngineSystems.h"
#include "engine/scene/World.h"

namespace test {

class TestWorld {
public:
    explicit TestWorld(uint64_t seed = 1) {
        world.MakeCurrent();
        engine::Random::InitState(seed);
        engine::EngineSystems::Install(world, engine::EngineConfig{});
        scenes = world.GetSystem<engine::SceneManager>();
    }
    /// Runs fixed frames covering this many real seconds.
    void Step(float seconds) { world.Run(seconds); }
    void Frames(int n, float frameTime = 0.02f) {
        for (int i = 0; i < n; ++i) world.Step(frameTime);
    }

    engine::World world;
    engine::SceneManager* scenes = nullptr;
};

}  // namespace test
