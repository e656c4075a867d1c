#pragma once
// ArenaRunReporter: writes the arena match to the headless run's summary (Application::Report;
// the last value of a key wins). The run's coins and energy are RunReporter's, which the arena
// scene carries too.
//   "arena opponents"       the AI cars spawned
//   "arena reveal"          when the match started (controls and AI cars on), in game seconds
//   "arena difficulty"      the opponents' level (easy, normal, hard)
//   "arena elimination N"   the N-th AI car out: its name, when, and the car that pushed it
//                           (one that hit it within AICarDriver::PushMemory s) or "by itself"
//   "arena pushed out"      how many AI cars were pushed out, and how many by the player
//   "arena outcome"         "running", else the win (last elimination, the magic box collected,
//                           the run's coins) or how the run was lost
//   "arena plays"           the saved counter "TotalArenaPlays"
//   "arena win panel"       how the player left the win panel (MAIN MENU, PLAY AGAIN, back key) and when
//   "arena targets"         targets the AI cars chose, and how many they reached (within 6 m)
//   "arena car contacts"    collisions the AI cars began with other cars (their pushes)
// It is told the match's events (ArenaListener) and the run's end (RunListener); the targets and
// contacts it reads from the AI drivers each frame (written when they change).

#include "engine/scene/Component.h"
#include "game/arena/ArenaListener.h"
#include "game/run/RunListener.h"

#include <vector>

class AICarDriver;

class ArenaRunReporter : public engine::Component, public ArenaListener, public RunListener {
    OVERTAKE_COMPONENT(ArenaRunReporter)
public:
    static constexpr float ReachDistance = 6.0f;  ///< metres from its target at which an AI car has reached it

    void Start() override;
    void Update() override;

    void OnMatchRevealed() override;
    void OnOpponentEliminated(const std::string& aiName, int aiIndex) override;
    void OnWinPanelLeft(const std::string& choice) override;
    void OnRunEnded(const RunEnd& end) override;

private:
    struct Opponent {
        engine::Ref<AICarDriver> driver;
        engine::Ref<engine::Transform> lastTarget;
        bool reached = false;
    };

    // Run-time state.
    std::vector<Opponent> opponents_;
    int targets_ = 0, reached_ = 0, contacts_ = -1, eliminated_ = 0, pushedOut_ = 0, byPlayer_ = 0;
    bool revealed_ = false;
    double lastOutAt_ = 0.0;
};
