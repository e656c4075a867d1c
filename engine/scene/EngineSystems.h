#pragma once
// EngineSystems: how each engine layer puts its WorldSystem into a world. A layer registers
// an installer from its own .cpp (OVERTAKE_REGISTER_SYSTEM); the application and the test
// fixtures call Install, so no central file lists the layers. The registry lives beside the
// world, in the scene layer, so a layer registers without seeing the layers above it.
//
// Installers run in ascending order; the order also fixes each phase's call order among
// systems (window events 10, input 20, physics 30, navigation 35, audio 50, UI 60, render 70).

#include "engine/scene/World.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct EngineConfig {
    bool windowed = false;       ///< open a window and a GL context (otherwise headless)
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::string inputScript;     ///< JSON file of scripted input for headless runs ("" = none)
    std::string screenshotFile;  ///< render frame screenshotFrame to this PNG and stop
    int screenshotFrame = -1;
    /// A second world beside the running one (a run re-simulated headless): the systems
    /// named here are not installed (e.g. "ads": its queue belongs to the player's world), and
    /// Config() keeps the running world's configuration.
    bool secondWorld = false;
    std::vector<std::string> skipSystems;
};

class EngineSystems {
public:
    using Installer = std::function<void(World&, const EngineConfig&)>;
    static void Register(const std::string& name, int order, Installer installer);
    /// Adds every registered system to the world, in order.
    static void Install(World& world, const EngineConfig& config);
    static const EngineConfig& Config();
};

}  // namespace engine

#define OVERTAKE_REGISTER_SYSTEM(NAME, ORDER, INSTALLER)                                                  \
    namespace {                                                                                           \
    [[maybe_unused]] const bool overtake_system_##NAME = (::engine::EngineSystems::Register(#NAME, ORDER, INSTALLER), true); \
    }
