/*
 * Folds queued events into the state of one frame: keys held, pressed and released, the touches,
 * the mouse, the tilt and the axes. BeginFrame clears what lasts one frame, applies last frame's
 * carried events and then the queue, and derives the movement deltas and axes at the end. An event
 * that would hide another from the frame goes through Carry, and later events of that key or
 * finger then follow it, which keeps their order. The left mouse button is fed back in as touch
 * events, so mouse and fingers share ApplyTouch.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {

// [SECTION] frame

void InputState::BeginFrame(float dt) {
    down_.fill(false);
    up_.fill(false);
    // Touches leave the list only here, so inside a fold the indexes of touches_ and frameStart_
    // match as long as both grow together in ApplyTouch.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    frameStart_.clear();
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        frameStart_.push_back(t.position);
    }
    mousePrev_ = mouse_;

    std::vector<InputEvent> events = std::move(carry_);
    carry_.clear();
    events.insert(events.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();
    // The marks must be cleared before the fold; otherwise a carried event would find its own key
    // or finger marked and be put off again without end.
    carriedKeys_.fill(false);
    carriedFingers_.clear();
    for (const InputEvent& e : events) Apply(e);

    // Measured once from the frame's start, so several moves in one frame add up: x going from 10
    // to 12 to 15 gives 5.
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].phase != TouchPhase::Began) touches_[i].deltaPosition = touches_[i].position - frameStart_[i];
    mouseDelta_ = mouse_ - mousePrev_;
    // Runs after the fold because the smoothing reads the keys as they stand at the end of it.
    axes_.Update(held_, mouseDelta_, dt);
}

void InputState::Carry(const InputEvent& e) {
    carry_.push_back(e);
    if (e.kind == InputEvent::Kind::Key) carriedKeys_[static_cast<size_t>(e.key)] = true;
    if (e.kind == InputEvent::Kind::Touch) carriedFingers_.insert(e.fingerId);
}

void InputState::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Key: ApplyKey(e); break;
        case InputEvent::Kind::Touch: ApplyTouch(e); break;
        case InputEvent::Kind::MouseMove:
            if (!hasMouse_) mousePrev_ = e.position;  // the first position is no movement
            hasMouse_ = true;
            mouse_ = e.position;
            if (mouseTouchId_ >= 0) ApplyTouch(InputEvent::TouchChange(mouseTouchId_, TouchPhase::Moved, e.position));
            break;
        case InputEvent::Kind::Tilt: tilt_ = e.tilt; break;
        case InputEvent::Kind::Axis: axes_.SetOverride(e.axis, e.value); break;
        case InputEvent::Kind::ReleaseAll:
            for (int k = 1; k < kKeyCodeCount; ++k)
                if (held_[static_cast<size_t>(k)]) ApplyKey(InputEvent::KeyChange(static_cast<KeyCode>(k), false));
            for (size_t i = 0; i < touches_.size(); ++i) {
                Touch t = touches_[i];
                if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
                    ApplyTouch(InputEvent::TouchChange(t.fingerId, TouchPhase::Canceled, t.position, false));
            }
            mouseTouchId_ = -1;
            break;
    }
}

// Pressing a held key or releasing one that is up changes nothing, so a repeated press gives no
// second down. Example: down, up, down, up in one frame shows the first down; the next frame
// applies the release and the second down together, and the last release waits for the third
// frame.
void InputState::ApplyKey(const InputEvent& e) {
    const int k = static_cast<int>(e.key);
    if (k <= 0 || k >= kKeyCodeCount) return;
    const size_t i = static_cast<size_t>(k);
    if (carriedKeys_[i]) return Carry(e);
    const bool mouseTouch = mouseActsAsTouch && e.key == KeyCode::Mouse0;
    if (e.down) {
        if (held_[i]) return;
        held_[i] = true;
        down_[i] = true;
        if (mouseTouch) {
            mouseTouchId_ = LowestFreeFingerId();
            ApplyTouch(InputEvent::TouchChange(mouseTouchId_, TouchPhase::Began, mouse_));
        }
    } else {
        if (!held_[i]) return;
        if (down_[i]) return Carry(e);  // pressed this very frame: release it in the next
        held_[i] = false;
        up_[i] = true;
        if (mouseTouch && mouseTouchId_ >= 0) {
            ApplyTouch(InputEvent::TouchChange(mouseTouchId_, TouchPhase::Ended, mouse_));
            mouseTouchId_ = -1;
        }
    }
}

void InputState::ApplyTouch(const InputEvent& event) {
    InputEvent e = event;
    if (e.fingerId == InputEvent::kAssignFingerId) {
        auto it = pointerIds_.find(e.pointer);
        if (it != pointerIds_.end()) {
            e.fingerId = it->second;
        } else {
            if (e.phase != TouchPhase::Began) return;  // never seen going down
            e.fingerId = pointerIds_[e.pointer] = LowestFreeFingerId();
        }
    }
    if (carriedFingers_.count(e.fingerId)) return Carry(e);
    Touch* t = FindTouch(e.fingerId);
    const bool over = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    switch (e.phase) {
        case TouchPhase::Began:
            if (over) return Carry(e);  // the same finger lifted this frame: begin in the next
            if (t) {                    // already down: a repeated press is a move
                if (e.position != t->position) {
                    t->position = e.position;
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                return;
            }
            touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            frameStart_.push_back(e.position);
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!t || over || e.position == t->position) return;
            t->position = e.position;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!t || over) return;
            // A touch begun in this frame must be seen as Began once; the next frame resets its
            // phase to Stationary before the fold, so the carried end then gets through.
            if (t->phase == TouchPhase::Began) return Carry(e);
            if (e.hasPosition) t->position = e.position;
            t->phase = e.phase;
            if (e.fingerId == mouseTouchId_) mouseTouchId_ = -1;
            std::erase_if(pointerIds_, [&](const auto& p) { return p.second == e.fingerId; });
            return;
    }
}

Touch* InputState::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// A touch that ended this frame is still listed and so keeps its id until the next frame. With 0
// and 2 listed the result is 1.
int InputState::LowestFreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; })) return id;
}

// [SECTION] queries

bool InputState::anyKey() const { return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }); }
bool InputState::anyKeyDown() const { return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }); }

Vector3 InputState::acceleration() const {
    if (tilt_) return *tilt_;
    // Right and up fully held give about (0.5, 0.5, -0.707). An axis override may exceed 1: 3
    // gives x = 1.5, and 1 - 2.25 is negative, so the max keeps the root real and z becomes 0.
    float x = 0.5f * axes_.Value("Horizontal").value_or(0.0f);
    float y = 0.5f * axes_.Value("Vertical").value_or(0.0f);
    return {x, y, -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y))};
}

}  // namespace engine
