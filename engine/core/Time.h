#pragma once
// Game time. The running world owns one TimeState and points Time at it; components read it
// through the static accessors (Time::deltaTime() and friends), which are only meaningful
// while a world is current.
//
// Scaled time runs at timeScale (0 freezes physics steps and scaled waits; frames go on).
// Inside a physics step deltaTime() is the fixed step.
//
// Holds (Hold/Release, nested): while one is in place the scale is 0 whatever game code asks;
// SetTimeScale then records the scale to return to when the last hold is released, so a
// scene loaded under a hold (whose set-up sets its own scale) stays frozen until then.

namespace engine {

struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;          ///< scaled seconds of the current frame
    float unscaledDeltaTime = 0.0f;  ///< real seconds of the current frame
    float fixedDeltaTime = 0.02f;    ///< scaled seconds of one physics step
    float maximumDeltaTime = 1.0f / 3.0f;  ///< cap on a frame's scaled time fed to physics
    double time = 0.0;               ///< scaled seconds since the world started
    double unscaledTime = 0.0;       ///< real seconds since the world started
    double fixedTime = 0.0;          ///< scaled seconds simulated by physics steps
    long long frameCount = 0;
    int targetFrameRate = -1;        ///< frames per second the loop paces to; -1 = platform default
    bool inFixedStep = false;
    int holds = 0;                   ///< nested holds in place (0: the scale is as set)
    float heldTimeScale = 1.0f;      ///< while held: the scale the release returns to
};

class Time {
public:
    static float timeScale() { return S().timeScale; }
    static void SetTimeScale(float s) {
        const float scale = s < 0.0f ? 0.0f : s;
        (S().holds > 0 ? S().heldTimeScale : S().timeScale) = scale;
    }
    /// The scale in force once every hold is released (timeScale() when none is in place).
    static float releasedTimeScale() { return S().holds > 0 ? S().heldTimeScale : S().timeScale; }
    /// Freezes scaled time until the matching Release; the first hold keeps the scale to restore.
    static void Hold() {
        if (S().holds++ == 0) {
            S().heldTimeScale = S().timeScale;
            S().timeScale = 0.0f;
        }
    }
    static void Release() {
        if (S().holds == 0) return;
        if (--S().holds == 0) S().timeScale = S().heldTimeScale;
    }
    static bool held() { return S().holds > 0; }
    static float deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
    static float unscaledDeltaTime() { return S().unscaledDeltaTime; }
    static float fixedDeltaTime() { return S().fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { S().fixedDeltaTime = dt > 0.0001f ? dt : 0.0001f; }
    static float time() { return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time); }
    static double timeAsDouble() { return S().time; }
    static float unscaledTime() { return static_cast<float>(S().unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(S().unscaledTime); }
    static long long frameCount() { return S().frameCount; }
    static int targetFrameRate() { return S().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

    /// The state the accessors read; set by the world that becomes current.
    static void Bind(TimeState* state) { bound_ = state ? state : &fallback_; }
    static TimeState& S() { return *bound_; }

private:
    static inline TimeState fallback_{};
    static inline TimeState* bound_ = &fallback_;
};

}  // namespace engine
