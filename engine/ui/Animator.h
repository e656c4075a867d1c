#pragma once
// Animator: plays the states of its controller (AnimatorController.h) on its object and the
// object's children — a sliding bar, a rising platform, an intro camera move.
//
//  - On waking it takes the parameters' defaults and enters the default state.
//  - Each frame (early in the late tick, after every Update) it takes the transitions whose
//    condition holds, advances the state's time by the frame time (scaled game time, or real
//    time with updateMode UnscaledTime) times the state's speed, and writes the clip's values
//    at that time. A disabled animator stands still and writes nothing.
//  - Play(state) enters a state from its start at once (it is applied in the next tick).
//  - SetBool / GetBool on a parameter the controller lacks log a warning and do nothing
//    (GetBool reads false).

#include "engine/scene/Component.h"
#include "engine/ui/AnimatorController.h"

#include <string>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

class Animator : public Component {
    OVERTAKE_COMPONENT(Animator)
public:
    AnimatorController controller;                         ///< (setting)
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  ///< (setting)

    void Play(const std::string& state);
    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;
    bool HasState(const std::string& state) const { return controller.FindState(state) >= 0; }

    /// Name of the current state ("" before the animator woke or without states).
    const std::string& currentState() const;
    bool IsInState(const std::string& state) const { return currentState() == state; }
    /// Seconds into the current state (times its speed).
    float stateTime() const { return time_; }

    /// Takes transitions, advances by seconds and writes the values (the late tick calls it
    /// with the frame time).
    void Evaluate(float seconds);

    void Awake() override;
    void LateUpdate() override;

private:
    void EnsureState() const;
    void Enter(int state);
    bool ClipFinished() const;
    void CheckTransitions();
    void WriteValues();

    // Run-time state.
    mutable int state_ = -1;
    float time_ = 0.0f;
    mutable std::vector<bool> values_;
    mutable std::vector<std::vector<Ref<Transform>>> targets_;  ///< per clip and curve
    mutable std::vector<std::vector<bool>> warned_;             ///< per clip and curve: missing target reported
};

}  // namespace engine
