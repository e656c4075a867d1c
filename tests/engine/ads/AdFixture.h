#pragma once
// Ad suites: a headless world with both simulated ad networks on their built-in behaviour
// (the game's configuration file is not read), frames of 0.1 s and the overlay's close control.

#include "engine/ads/AdSimulation.h"
#include "engine/app/AdOverlay.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace adtest {

/// Frames (0.1 s real time each), the simulation and the overlay of a world with the ad systems.
class AdFrames {
public:
    explicit AdFrames(engine::World* world = nullptr) : world_(world) {}
    engine::ads::AdSimulation& sim() { return *world_->GetSystem<engine::ads::AdSimulation>(); }
    engine::AdOverlay& overlay() { return *world_->GetSystem<engine::AdOverlay>(); }
    /// Frames covering `seconds`.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5f); i < n; ++i) world_->Step(0.1f);
    }
    void Frame() { world_->Step(0.1f); }
    /// Taps the overlay's close control by touch, at its centre; false when it is not on screen.
    bool TapClose() {
        engine::Button* close = overlay().closeButton();
        if (!close) return false;
        auto* ui = world_->GetSystem<engine::UiSystem>();
        engine::Rect r = close->GetComponent<engine::RectTransform>()->screenRect();
        engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        ui->PointerDown(7, at);
        ui->PointerUp(7, at);
        return true;
    }

protected:
    engine::World* world_;
};

/// While it lives, new ad simulations start from the built-in behaviour (the game's
/// configuration file is not read), so tests set exactly what they need.
struct BuiltInAdBehaviour {
    BuiltInAdBehaviour() { engine::ads::AdSimulation::SetDefaultConfigFile("/nonexistent/ads.json"); }
    ~BuiltInAdBehaviour() { engine::ads::AdSimulation::SetDefaultConfigFile(""); }
};

/// A headless engine world with both simulated networks on their built-in behaviour.
class AdWorld : public AdFrames {
public:
    AdWorld() {
        BuiltInAdBehaviour builtIn;
        world = std::make_unique<test::TestWorld>();
        world_ = &world->world;
    }
    std::unique_ptr<test::TestWorld> world;
};

}  // namespace adtest
