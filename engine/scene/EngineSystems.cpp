/*
 * Keeps one program-wide list of installers. Register appends to it; Install runs a sorted copy on
 * a world, leaving out names the config skips. Config returns the settings of the last installed
 * world not marked second.
 */
#include "engine/scene/EngineSystems.h"

#include "engine/data/SceneManager.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
struct Entry {
    std::string name;
    int order;
    EngineSystems::Installer installer;
};
// Built on first use, so static initialisers in other source files can register in whatever order
// they run.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
EngineConfig& CurrentConfig() {
    static EngineConfig config;
    return config;
}
}  // namespace

void EngineSystems::Register(const std::string& name, int order, Installer installer) {
    Entries().push_back({name, order, std::move(installer)});
}

void EngineSystems::Install(World& world, const EngineConfig& config) {
    if (!config.secondWorld) CurrentConfig() = config;
    auto entries = Entries();
    // Equal orders keep their registration order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& e : entries)
        if (std::find(config.skipSystems.begin(), config.skipSystems.end(), e.name) == config.skipSystems.end())
            e.installer(world, config);
    // Comes last, so a SceneManager added by an installer is kept.
    if (!world.GetSystem<SceneManager>()) world.AddSystem<SceneManager>();
}

const EngineConfig& EngineSystems::Config() { return CurrentConfig(); }

}  // namespace engine
