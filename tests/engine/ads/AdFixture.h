#pragma once
// A headless world with both simulated ad networks on their built-in behaviour (the game's
// configuration file is not read), frames of 0.1 s and helpers to reach the overlay.

#include "engine/ads/AdSimulation.h"
#include "engine/app/AdOverlay.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace adtest {

class AdWorld {
public:
    AdWorld() {
        engine::ads::AdSimulation::SetDefaultConfigFile("/nonexistent/ads.json");
        world = std::make_unique<test::TestWorld>();
        engine::ads::AdSimulation::SetDefaultConfigFile("");
    }
    engine::ads::AdSimulation& sim() { return *world->world.GetSystem<engine::ads::AdSimulation>(); }
    engine::AdOverlay& overlay() { return *world->world.GetSystem<engine::AdOverlay>(); }
    /// Frames of 0.1 s real time covering `seconds`.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5f); i < n; ++i) world->world.Step(0.1f);
    }
    void Frame() { world->world.Step(0.1f); }
    /// Taps the overlay's close control by touch, at its centre; false when it is not on screen.
    bool TapClose() {
        engine::Button* close = overlay().closeButton();
        if (!close) return false;
        auto* ui = world->world.GetSystem<engine::UiSystem>();
        engine::Rect r = close->GetComponent<engine::RectTransform>()->screenRect();
        engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        ui->PointerDown(7, at);
        ui->PointerUp(7, at);
        return true;
    }

    std::unique_ptr<test::TestWorld> world;
};

}  // namespace adtest
