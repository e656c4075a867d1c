#pragma once
// AnimatorController: the states of an Animator, their clips, boolean parameters and the
// transitions between states — written inline in the Animator's "controller" field:
//
//   "controller": {
//     "parameters": { "BarEnabled": false },
//     "clips": [ { "name": "Show", "length": 0.3,
//                  "curves": [ { "path": "Bar", "property": "anchoredPosition.y",
//                                "keys": [[0, -120], [0.3, 0]] } ] },
//                { "name": "Hide", "curves": [ ... ] } ],
//     "states": [ { "name": "Hidden", "clip": "Hide" }, { "name": "Shown", "clip": "Show" },
//                 { "name": "Spin", "clip": "Turn", "loop": true, "speed": 2 } ],
//     "defaultState": "Hidden",
//     "transitions": [ { "from": "Hidden", "to": "Shown", "bool": "BarEnabled", "value": true },
//                      { "from": "Shown", "to": "Hidden", "bool": "BarEnabled", "value": false },
//                      { "from": "Intro", "to": "Idle" } ] }
//
//  - keys are [time, value] with value a number or a list of the property's values; a
//    curve may set "smooth": true.
//  - A state without a clip animates nothing. "loop" repeats the clip; otherwise it holds
//    the last frame. The default state is the first one unless named.
//  - A transition fires when its boolean parameter has the value (default true); without
//    "bool" it fires when the from-state's clip has played to its end. "from": "Any" fires
//    from every state. A transition never re-enters the current state.
//  - Parameters named by transitions exist even when "parameters" leaves them out (false).
// Every name is checked when the scene loads.

#include "engine/ui/AnimationClip.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    int clip = -1;      ///< index into clips, -1 for none
    bool loop = false;
    float speed = 1.0f;
};

struct AnimatorTransition {
    int from = -1;       ///< state index, -1 for any
    int to = 0;
    int parameter = -1;  ///< parameter index, -1: at the end of the from-state's clip
    bool value = true;
};

struct AnimatorParameter {
    std::string name;
    bool defaultValue = false;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;  ///< -1 when there are no states

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
    int FindClip(const std::string& name) const;
};

}  // namespace engine
