/*
 * Applies the energy rules through a reference to the run's own figure, so the run sees each
 * change at once. Drain lowers it per frame, WatchForLow polls it across frames, and ShowBar
 * scales it for the HUD.
 */
#include "game/run/EnergyWatch.h"

#include "engine/core/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/RunVehicle.h"
#include "game/setup/VehicleController.h"

using namespace engine;

bool EnergyWatch::Drain(float dt, const RigidBody* body) {
    float drain = 0.0f;
    // Low energy drains at 0.4 per second even at a standstill; above the limit a speed of 24
    // costs 2 per second and a standing car nothing.
    if (energy_ <= LowBatteryEnergy)
        drain = dt / SlowDrainSeconds;
    else if (body)
        drain = dt * (body->velocity().Magnitude() / SpeedDrainDivisor);
    energy_ = Mathf::Clamp(energy_ - drain, 0.0f, FullEnergy);
    return energy_ <= 0.0f;
}

Sequence EnergyWatch::WatchForLow(std::function<void()> onLow) {
    // The destructor counts down, so a watch that finishes and one freed while suspended are both
    // covered.
    struct Counted {  // counts this watch while its frame lives
        std::shared_ptr<int> count;
        explicit Counted(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
        ~Counted() { --*count; }
    } counted(watches_);
    while (true) {
        if (energy_ < LowBatteryEnergy) {
            onLow();
            co_return;
        }
        co_await NextFrame();
    }
}

void EnergyWatch::ShowBar(MenuHandlerGameplay* hud) const {
    if (hud && hud->totalEnergyBar) hud->totalEnergyBar->SetValue(Mathf::Clamp01(energy_ / FullEnergy));
}

void EnergyWatch::SilenceWarning(const RunVehicle& vehicle) {
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (!hud || !hud->lowBatterySFX) return;
    World& world = vehicle.world();
    if (SceneObject* warning = world.Find(hud->lowBatterySFX->name())) {
        if (VehicleController* controller = vehicle.Object().GetComponent<VehicleController>()) controller->StartEngineSound();
        world.Destroy(warning);
    }
}
