#pragma once
// Seedable pseudo-random numbers. One global stream (Random::Range) serves the game, so a
// headless run is repeatable given its seed; components that need their own stream make one.
//
// Run seeds: every scene that becomes active starts a run (StartRun, called by the scene
// manager before the scene's objects wake), and the global stream is reseeded from that run's
// own seed. The first run's seed is the launch seed (--seed); each later run's is drawn from a
// stream of run seeds seeded by the launch seed, so a launch is repeatable and any one run can
// be replayed alone from RunSeed() (SetNextRunSeed, then load its scene).

#include <cstdint>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive] (both ends can be drawn).
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    float Value();

private:
    uint64_t state_[4] = {};
};

/// Everything the global streams hold: what a second world's run saves and puts back so the
/// game's own streams go on as if it never ran.
struct RandomState {
    RandomStream global;
    RandomStream runStream;
    uint64_t next = 1;
    bool nextGiven = true;
    uint64_t current = 1;
};

class Random {
public:
    static RandomState SaveState();
    static void RestoreState(const RandomState& state);
    /// Seeds the global stream now and makes seed the next run's seed (the launch seed).
    static void InitState(uint64_t seed);
    /// The next run starts from this seed (a stored run's) instead of the next drawn one.
    static void SetNextRunSeed(uint64_t seed);
    /// Starts a run: reseeds the global stream from the run's seed and returns it.
    static uint64_t StartRun();
    /// The seed the current run started from (the launch seed before any run started).
    static uint64_t RunSeed();
    static int Range(int minInclusive, int maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Global().Range(minInclusive, maxInclusive); }
    static float Value() { return Global().Value(); }
    static RandomStream& Global();
};

}  // namespace engine
