/*
 * Drives a recorded run again in a second world, stepping it in a plain loop without waiting for
 * real time, and keeps the car's pose and distance after each frame. Settings, clock and seed are
 * put in place before the scene loads; the input script follows once the car is found. The globals
 * changed for the replay are put back on every way out.
 */
#include "game/ghost/GhostRunner.h"

#include "engine/app/SecondWorld.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Random.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "game/run/DistanceTravel.h"
#include "game/setup/HighwayRunHook.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/Tags.h"

#include <chrono>
#include <cstring>

using namespace engine;

namespace {

bool g_resimulating = false;
std::function<void(World&, long long)> g_toolHook;

/// The player's values of every whole key the game has, read through the public API.
void CopySettings(const SettingsStore& from, SettingsStore& to) {
    for (const char* key : SavedKey::All) {
        // The type is asked first so each value is copied as what it is. A key without a value is
        // skipped, not written as a zero or an empty string.
        switch (from.TypeOf(key)) {
            case SettingsStore::ValueType::Int: to.SetInt(key, from.GetInt(key)); break;
            case SettingsStore::ValueType::Float: to.SetFloat(key, from.GetFloat(key)); break;
            case SettingsStore::ValueType::String: to.SetString(key, from.GetString(key)); break;
            case SettingsStore::ValueType::None: break;
        }
    }
}

/// Puts back what a scope changed while it lives.
template <typename T> class Restore {
public:
    // Keeps a reference, so the value must outlive this object. Being a destructor's work, the
    // restoring also happens on Run's early returns.
    explicit Restore(T& value) : value_(value), saved_(value) {}
    ~Restore() { value_ = saved_; }

private:
    T& value_;
    T saved_;
};

}  // namespace

bool GhostRunner::Resimulating() { return g_resimulating; }
// The hook gets -1 once before the first frame, then each frame's index just before its step. An
// empty function turns it off.
void GhostRunner::SetFrameHookForTools(std::function<void(World&, long long)> hook) { g_toolHook = std::move(hook); }

// Blocks until the replay is done, and out is written only on success. A replay that leaves the
// scene early still succeeds with a shorter track, so finalDistance has to be compared with the
// record's claim by the caller.
bool GhostRunner::Run(const GhostRecord& record, const std::string& scenesDirectory, Track& out, std::string& error) {
    if (!record.hasLog) return error = "the run has no input log", false;
    const auto start = std::chrono::steady_clock::now();
    // Both savers must be built before the assignments below, or they would save the replay's
    // values.
    Restore<bool> resimulating(g_resimulating);
    Restore<std::optional<int>> pendingCar(HighwayRunHook::nextCarIndex);
    g_resimulating = true;
    HighwayRunHook::nextCarIndex.reset();
    const SettingsStore& player = SettingsStore::Main();

    Track track;
    {
        SecondWorld second(record.screenWidth, record.screenHeight);
        SecondWorld::Scope scope(second);
        CopySettings(player, second.store());
        // Written after the copy so that the record wins: a player set to car 2 still gets a
        // replay with car 0 if the run used car 0.
        second.store().SetInt(SavedKey::CarIndex, record.car);
        second.store().SetInt(SavedKey::ControllerType, record.controllerType);
        second.store().SetFloat(SavedKey::TiltSensitivity, record.tiltSensitivity);
        second.store().SetFloat(SavedKey::TiltDeadZone, record.tiltDeadZone);

        World& world = second.world();
        if (!second.scenes().LoadBuildList(scenesDirectory)) return error = "no scene list in " + scenesDirectory, false;
        world.SetClock(record.clock);
        Random::SetNextRunSeed(record.seed);
        std::string loadError;
        if (!second.scenes().LoadSceneNow(record.scene, &loadError)) return error = "scene " + record.scene + ": " + loadError, false;
        SceneObject* car = world.FindWithTag(Tag::Player);
        DistanceTravel* distance = car ? car->GetComponent<DistanceTravel>() : nullptr;
        if (!distance) return error = "no car is driven in scene " + record.scene, false;
        // A step may destroy the car, so this reference is tested after each one, before the raw
        // distance pointer is used.
        Ref<SceneObject> carRef(car);

        auto script = std::make_unique<InputScript>();
        // Events are timed from the recorded clock with the same frame length that Step is given
        // below, which keeps input and frames aligned.
        script->SetEvents(record.log.ToScript(record.clock.unscaledTime, world.FixedFrameTime()));
        world.GetSystem<InputSystem>()->UseScript(std::move(script));

        if (g_toolHook) g_toolHook(world, -1);
        track.poses.reserve(record.frames);
        track.distance.reserve(record.frames);
        for (uint32_t f = 0; f < record.frames; ++f) {
            if (g_toolHook) g_toolHook(world, f);
            world.Step(world.FixedFrameTime());
            // A replayed press of RESTART or MAIN MENU leaves the run: the ghost stops there.
            if (!carRef || second.scenes().activeScene().name != record.scene) break;
            // Reached only past the break above, so poses and distance grow together and share one
            // index per frame.
            const Transform& t = carRef->transform();
            track.poses.push_back({t.position(), t.rotation()});
            track.distance.push_back(distance->distanceTravelled);
        }
    }
    // Covers a record of zero frames and a run left during its first step; back() below needs an
    // element.
    if (track.distance.empty()) return error = "the run ended before its first frame", false;
    track.finalDistance = track.distance.back();
    // Real time spent on the replay, loading included, not the length of the run.
    track.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out = std::move(track);
    return true;
}
