// The frame loop's own cost: one frame (with one physics step) of a world full of idle
// components, for 1,000 and 10,000 components; and the teardown of 10^4 to 10^6 objects.
// Run: build/release/bench/LoopBench
#include "engine/data/Reflect.h"
#include "engine/scene/EngineSystems.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

/// A component that overrides the frame callbacks and does nothing in them.
class IdleComponent : public engine::Component {
    OVERTAKE_COMPONENT(IdleComponent)
public:
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
};
void IdleComponent::Reflect(engine::TypeBuilder<IdleComponent>&) {}
OVERTAKE_REGISTER_COMPONENT(IdleComponent)

void BM_LoopFrame(benchmark::State& state) {
    engine::World world;
    world.MakeCurrent();
    engine::EngineSystems::Install(world, engine::EngineConfig{});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject("Idle")->AddComponent<IdleComponent>();
    world.Step(0.02f);  // Start runs here
    for (auto _ : state) world.Step(0.02f);  // 0.02 s frames: one physics step each
    state.counters["components"] = count;
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoopFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Tearing down a world of n objects (the exit of a huge scene): must grow linearly with n.
// Half the objects are children of one parent, half are roots with a component each.
void BM_WorldTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        world->MakeCurrent();
        engine::SceneObject* parent = world->CreateObject("Parent");
        for (int i = 0; i < count / 2; ++i) world->CreateObject("Child", &parent->transform());
        for (int i = 0; i < count / 2; ++i) world->CreateObject("Idle")->AddComponent<IdleComponent>();
        state.ResumeTiming();
        world.reset();
    }
    state.counters["objects"] = count;
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldTeardown)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
