#pragma once
// ArenaRunReporter: writes the arena match to the headless run's summary (Application::Report;
// the last value of a key wins). The run's coins and energy are RunReporter's, which the arena
// scene carries too.
//   "arena opponents"       the AI cars spawned
//   "arena reveal"          when the match started (controls and AI cars on), in game seconds
//   "arena targets"         targets chosen by the AI cars, and how many they reached (within 6 m)
//   "arena car contacts"    collisions the AI cars began with other cars (pushes)
//   "arena elimination N"   the N-th AI car out: its name and when
//   "arena outcome"         "running", or the win (last elimination, box collected) or the loss
//   "arena plays"           the saved counter "TotalArenaPlays"
// Lines are written when their value changes.

#include "engine/scene/Component.h"

#include <vector>

class AICarDriver;
class ArenaHandler;
class PlayerHandler;

class ArenaRunReporter : public engine::Component {
    OVERTAKE_COMPONENT(ArenaRunReporter)
public:
    static constexpr float ReachDistance = 6.0f;  ///< metres from its target at which an AI car has reached it

    void Start() override;
    void Update() override;

private:
    struct Opponent {
        engine::Ref<engine::SceneObject> car;
        engine::Ref<AICarDriver> driver;
        engine::Ref<engine::Transform> lastTarget;
        bool reached = false;
        bool out = false;
    };
    void WatchOpponents();
    void ReportOutcome();

    // Run-time state.
    engine::Ref<ArenaHandler> arena_;
    engine::Ref<PlayerHandler> run_;
    std::vector<Opponent> opponents_;
    int targets_ = 0, reached_ = 0, contacts_ = -1, eliminated_ = 0;
    bool revealed_ = false, ended_ = false;
    double lastOutAt_ = 0.0;
    int coinsBeforeBox_ = 0;
};
