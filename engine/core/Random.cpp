/*
 * Produces repeatable random numbers and decides which seed each run starts from. A seed is spread
 * over four state words, and each draw advances them, so the number and order of draws determine
 * what comes later. Two function-local statics hold the shared state, the global stream and the
 * run seeds; StartRun picks a seed from the second and reseeds the first with it.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
// x is advanced in place, so successive calls differ. The mixing is one-to-one, so the four words
// Seed fills are distinct and cannot all be zero, a state the generator would never leave.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomStream::Seed(uint64_t seed) {
    for (auto& s : state_) s = SplitMix(seed);
}

// xoshiro256**: fast, good statistical quality, tiny state.
uint64_t RandomStream::NextU64() {
    // The result and t both come from state_[1] before the lines below change it.
    uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    // An empty range uses up no draw, unlike the float overload, which draws even when both ends
    // are equal.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span of two ints can exceed an int. Range(3, 7) has span 4
    // and gives 3 to 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextU64() % span));
}

float RandomStream::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

namespace {
// Where run seeds come from: the launch seed for the first run, then draws from its own stream
// (never from the global one, which the game's draws move on).
struct RunSeeds {
    RandomStream stream{1};
    uint64_t next = 1;
    bool nextGiven = true;
    uint64_t current = 1;
};
RunSeeds& Runs() {
    static RunSeeds runs;
    return runs;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Global().Seed(seed);
    RunSeeds& runs = Runs();
    runs.stream.Seed(seed);
    runs.next = runs.current = seed;
    runs.nextGiven = true;
}

void Random::SetNextRunSeed(uint64_t seed) {
    Runs().next = seed;
    Runs().nextGiven = true;
}

uint64_t Random::StartRun() {
    RunSeeds& runs = Runs();
    // A given seed takes no draw from the stream, so a replayed run does not shift the seeds of
    // later ones.
    runs.current = runs.nextGiven ? runs.next : runs.stream.NextU64();
    runs.nextGiven = false;
    Global().Seed(runs.current);
    return runs.current;
}

uint64_t Random::RunSeed() { return Runs().current; }

RandomState Random::SaveState() {
    const RunSeeds& runs = Runs();
    // The values must follow the field order of RandomState.
    return {Global(), runs.stream, runs.next, runs.nextGiven, runs.current};
}

void Random::RestoreState(const RandomState& state) {
    Global() = state.global;
    RunSeeds& runs = Runs();
    runs.stream = state.runStream;
    runs.next = state.next;
    runs.nextGiven = state.nextGiven;
    runs.current = state.current;
}

RandomStream& Random::Global() {
    static RandomStream stream(1);
    return stream;
}

}  // namespace engine
