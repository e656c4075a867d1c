/*
 * Plays a state machine of clips: each late tick picks a state, moves its clock and writes the
 * sampled curves into the object and its children. Parameters set from outside are only stored;
 * they take effect when the next tick tests the transitions. The controller holds the states and
 * clips, while this component keeps the run-time side: current state, its time, parameter values
 * and resolved curve targets, all addressed by controller index.
 */
#include "engine/ui/Animator.h"
#include "engine/core/Mathf.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/detail/AnimatorCodec.h"

#include <cmath>

OVERTAKE_ENUM_NAMES(engine::AnimatorUpdateMode, {{"Normal", 0}, {"UnscaledTime", 1}})

namespace engine {

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Field("updateMode", &Animator::updateMode);
    t.Message("Play", &Animator::Play);
    // Early in the late tick: after every Update, before cameras follow what it moves.
    t.ExecutionOrder(-1000);
}
OVERTAKE_REGISTER_COMPONENT(Animator)

void Animator::Awake() {
    EnsureState();
    // A state entered by Play before waking is kept instead of being replaced by the default.
    if (state_ < 0) Enter(controller.defaultState);
}

// Parameter values and curve targets follow the controller (code may change it at run time).
void Animator::EnsureState() const {
    // Starts at the current size, so only new parameters take their default and values already set
    // survive, even those set before Awake.
    for (size_t i = values_.size(); i < controller.parameters.size(); ++i) values_.push_back(controller.parameters[i].defaultValue);
    values_.resize(controller.parameters.size());
    targets_.resize(controller.clips.size());
    warned_.resize(controller.clips.size());
    for (size_t i = 0; i < controller.clips.size(); ++i) {
        targets_[i].resize(controller.clips[i].curves.size());
        warned_[i].resize(controller.clips[i].curves.size(), false);
    }
    // A controller that now has fewer states leaves no current state, and Evaluate then does
    // nothing.
    if (state_ >= static_cast<int>(controller.states.size())) state_ = -1;
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0.0f;
}

void Animator::Play(const std::string& state) {
    EnsureState();
    int index = controller.FindState(state);
    if (index < 0) {
        Log::Warning("Animator on ", sceneObject().Path(), ": no state \"", state, "\" to play");
        return;
    }
    Enter(index);
}

void Animator::SetBool(const std::string& parameter, bool value) {
    EnsureState();
    int index = controller.FindParameter(parameter);
    if (index < 0 || static_cast<size_t>(index) >= values_.size()) {
        Log::Warning("Animator on ", sceneObject().Path(), ": no parameter \"", parameter, "\"");
        return;
    }
    values_[static_cast<size_t>(index)] = value;
}

bool Animator::GetBool(const std::string& parameter) const {
    EnsureState();
    int index = controller.FindParameter(parameter);
    if (index < 0 || static_cast<size_t>(index) >= values_.size()) {
        Log::Warning("Animator on ", sceneObject().Path(), ": no parameter \"", parameter, "\"");
        return false;
    }
    return values_[static_cast<size_t>(index)];
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return state_ >= 0 ? controller.states[static_cast<size_t>(state_)].name : none;
}

bool Animator::ClipFinished() const {
    const AnimatorState& s = controller.states[static_cast<size_t>(state_)];
    // A state without a clip counts as finished at once; a looping one never finishes.
    if (s.clip < 0) return true;
    return !s.loop && time_ >= controller.clips[static_cast<size_t>(s.clip)].length;
}

void Animator::CheckTransitions() {
    for (const AnimatorTransition& t : controller.transitions) {
        // A negative from matches every state. Skipping the current state as destination keeps a
        // parameter that stays true from restarting it each tick.
        if ((t.from >= 0 && t.from != state_) || t.to == state_) continue;
        // Without a parameter the transition waits for the clip's end. The first match in list
        // order wins, and the parameter keeps its value.
        bool fire = t.parameter >= 0 ? values_[static_cast<size_t>(t.parameter)] == t.value : ClipFinished();
        if (fire) {
            Enter(t.to);
            return;  // one transition per tick
        }
    }
}

void Animator::WriteValues() {
    const AnimatorState& s = controller.states[static_cast<size_t>(state_)];
    if (s.clip < 0) return;
    size_t ci = static_cast<size_t>(s.clip);
    const AnimationClip& clip = controller.clips[ci];
    float t = time_;
    // With length 2, time 5 samples at 1 when looping and at 2 otherwise. A zero length takes the
    // other branch, avoiding a division by zero.
    if (s.loop && clip.length > 0.0f) t = Mathf::Fmod(t, clip.length);
    else t = Mathf::Min(t, clip.length);
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const AnimationCurve& curve = clip.curves[i];
        Ref<Transform>& target = targets_[ci][i];
        // Looked up only while the reference is empty, so a child that appears later is picked up,
        // though its absence is logged once.
        if (!target) target = curve.path.empty() ? &transform() : transform().Find(curve.path);
        bool applied = target && curve.Apply(target->sceneObject(), t);
        if (!applied && !warned_[ci][i]) {
            warned_[ci][i] = true;
            Log::Warning("Animator on ", sceneObject().Path(), ": clip \"", clip.name, "\" animates ",
                         curve.path.empty() ? std::string("the object itself") : "\"" + curve.path + "\"",
                         target ? ", which lacks the component its property needs" : ", which does not exist");
        }
    }
}

void Animator::Evaluate(float seconds) {
    EnsureState();
    if (state_ < 0) return;
    // Transitions come before the time advance, so a finished clip shows its end values for one
    // tick before leaving: with length 1 and ticks of 0.4, the third tick writes the end and the
    // fourth moves on.
    CheckTransitions();
    time_ += seconds * controller.states[static_cast<size_t>(state_)].speed;
    WriteValues();
}

void Animator::LateUpdate() {
    Evaluate(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
