/*
 * Collects input from several sources in one InputState queue and turns it into the frame's input.
 * Window events and Inject* calls queue up between frames; UpdateInput then adds the script's due
 * events and the sensor's tilt, folds the queue with BeginFrame and gives the recorder the
 * finished frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/input/PlatformInput.h"
#include "engine/platform/Accelerometer.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Window.h"
#include "engine/scene/EngineSystems.h"

namespace engine {

OVERTAKE_REGISTER_SYSTEM(input, 20, [](World& w, const EngineConfig& c) { w.AddSystem<InputSystem>(c); })

InputSystem::InputSystem(const EngineConfig& config) : windowed_(config.windowed), scriptFile_(config.inputScript) {}

InputSystem::~InputSystem() {
    // The handler captures this, so it must be gone before state_ is destroyed; the id is still -1
    // when OnAttach registered none.
    if (handlerId_ >= 0) Window::RemoveEventHandler(handlerId_);
}

InputSystem* InputSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::OnAttach(World& world) {
    world_ = &world;
    if (!scriptFile_.empty()) {
        std::string error;
        if (!LoadScript(scriptFile_, &error)) Log::Error(error);
    }
    if (windowed_) {
        accelerometer_ = std::make_unique<Accelerometer>();
        Haptics::Open();  // the motor beside the tilt sensor (stays open for the process)
        handlerId_ = Window::AddEventHandler([this](const PlatformEvent& event) { PushPlatformEvent(event, state_); });
    }
}

void InputSystem::UpdateInput() {
    if (script_ && world_) script_->PushDue(world_->time().unscaledTime, state_);
    // No reading pushes nothing, so the last reported tilt stays; a reading queued here comes
    // after the script's events and overrides their tilt.
    if (accelerometer_)
        if (std::optional<Vector3> tilt = accelerometer_->Read()) state_.Push(InputEvent::TiltTo(tilt));
    state_.BeginFrame(world_ ? world_->time().unscaledDeltaTime : 0.0f);
    if (recorder_) recorder_->Frame(state_, Time::held());
}

bool InputSystem::LoadScript(const std::string& file, std::string* error) {
    // Parsed into a new object first, so a bad file leaves the running script alone. The new one
    // starts at its first entry: loaded at 10 s, entries with t 0.5 and 3 are both pushed at the
    // next UpdateInput.
    auto script = std::make_unique<InputScript>();
    std::string message;
    if (!script->Load(file, message)) {
        if (error) *error = message;
        return false;
    }
    script_ = std::move(script);
    return true;
}

bool InputSystem::hasAccelerometer() const {
    // The override changes only this answer; UpdateInput keeps reading the sensor.
    if (accelerometerPresent_) return *accelerometerPresent_;
    return accelerometer_ && accelerometer_->available();
}

void InputSystem::InjectKey(KeyCode key, bool down) { state_.Push(InputEvent::KeyChange(key, down)); }

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    if (fingerId < 0) {
        Log::Error("InputSystem::InjectTouch: finger id ", fingerId, " (ids are >= 0)");
        return;
    }
    state_.Push(InputEvent::TouchChange(fingerId, phase, position));
}

void InputSystem::InjectTilt(std::optional<Vector3> tilt) { state_.Push(InputEvent::TiltTo(tilt)); }
void InputSystem::InjectMousePosition(Vector2 position) { state_.Push(InputEvent::MouseMoveTo(position)); }

void InputSystem::InjectMouseButton(int button, bool down) {
    KeyCode key = MouseButtonKey(button);
    if (key == KeyCode::None) {
        Log::Error("InputSystem::InjectMouseButton: button ", button, " (0 left, 1 right, 2 middle)");
        return;
    }
    // Buttons travel as keys, so pressing button 0 can also begin a touch at the mouse position;
    // inject the position first.
    state_.Push(InputEvent::KeyChange(key, down));
}

void InputSystem::InjectAxis(const std::string& axis, std::optional<float> value) {
    if (!InputAxes::IsAxis(axis)) {
        Log::Error("InputSystem::InjectAxis: unknown axis \"", axis, "\" (one of ", InputAxes::AxisNames(), ")");
        return;
    }
    state_.Push(InputEvent::AxisOverride(axis, value));
}

}  // namespace engine
