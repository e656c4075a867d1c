#pragma once
// InputSystem: the world's input service (installed at order 20). Backends push events into
// one InputState; in UpdateInput — once per frame, after the physics steps and after the
// window (order 10) pumped the platform's events — the events gathered since the last frame become
// this frame's state (rules in InputState.h), which Input:: reads.
//
// Backends, chosen from the EngineConfig:
//   - windowed: the platform's events (a window event handler, see PlatformInput.h), plus
//     the accelerometer when the device has one;
//   - inputScript set: the scripted backend (format in InputScript.h); a bad script is
//     logged as an error and not used;
//   - always: Inject* calls (tests, tools), applied at the next UpdateInput.

#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/scene/World.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

struct EngineConfig;
class Accelerometer;

class InputSystem : public WorldSystem {
public:
    explicit InputSystem(const EngineConfig& config);
    ~InputSystem() override;

    /// The input system of the current world, or nullptr.
    static InputSystem* Current();

    void OnAttach(World& world) override;
    void UpdateInput() override;

    const InputState& state() const { return state_; }
    InputState& state() { return state_; }

    /// Replaces the script; false (and nothing replaced) when the file is bad. Times count
    /// from the world's start.
    bool LoadScript(const std::string& file, std::string* error = nullptr);
    const InputScript* script() const { return script_ ? script_.get() : nullptr; }
    /// Replaces the script with one made in code (an input log's replay).
    void UseScript(std::unique_ptr<InputScript> script) { script_ = std::move(script); }

    /// Records every frame's input from the next UpdateInput on (a new recording each call).
    void StartRecording() { recorder_ = std::make_unique<InputRecorder>(); }
    /// Ends the recording and hands it over (nullptr when none was running).
    std::unique_ptr<InputRecorder> StopRecording() { return std::move(recorder_); }
    const InputRecorder* recorder() const { return recorder_.get(); }

    // Direct injection; each applies at the next UpdateInput, in call order.
    void InjectKey(KeyCode key, bool down);
    /// phase Began, Moved, Ended or Canceled; position in screen pixels (origin bottom-left).
    void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    /// Device tilt in g; nothing: back to the keys' tilt.
    void InjectTilt(std::optional<Vector3> tilt);
    void InjectMousePosition(Vector2 position);
    void InjectMouseButton(int button, bool down);
    void InjectAxis(const std::string& axis, std::optional<float> value);

    /// Whether the device has an accelerometer: the platform's sensor, unless tests or tools
    /// say otherwise (nothing: back to the device).
    bool hasAccelerometer() const;
    void OverrideAccelerometerPresent(std::optional<bool> present) { accelerometerPresent_ = present; }

private:
    World* world_ = nullptr;
    InputState state_;
    std::unique_ptr<InputScript> script_;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<Accelerometer> accelerometer_;
    int handlerId_ = -1;
    bool windowed_ = false;
    std::string scriptFile_;
    std::optional<bool> accelerometerPresent_;
};

}  // namespace engine
