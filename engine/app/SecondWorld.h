#pragma once
// SecondWorld: a headless world beside the running one (a stored run re-simulated while the
// player drives), with its own state wherever the engine keeps state outside a world.
//
// What is global and how a second world is kept apart (Scope, around everything it does:
// construction, frames, destruction):
//   - the current world, Time's binding and the sequence clock: made its own, put back;
//   - Random's streams (the game's and the run seeds'): saved and put back, so the player's
//     stream goes on as if nothing ran;
//   - the settings store: SettingsStore::Main() answers with the second world's own store, in
//     memory only, filled by the caller (a read-only snapshot of what the run needs);
//   - the screen: the size given (the size the run was recorded at) wins over the window's;
//   - the log and the summary's report lines: silenced on this thread (other threads log);
//   - the listener's volume and pause, a quit request: put back as they were; links and the
//     storage settings open nothing (Platform::HoldOpeners);
//   - systems: no window, no ads (their queue and overlay belong to the player's world);
//     audio mixes without a device, rendering keeps its logic without GL.
// Assets, templates and the scene list are shared read-only. Main thread only; scopes of
// second worlds do not nest.

#include "engine/app/SettingsStore.h"
#include "engine/scene/World.h"

#include <memory>
#include <string>

namespace engine {

class SceneManager;

class SecondWorld {
public:
    /// screenWidth x screenHeight: the screen its input positions and layout are for (pixels).
    SecondWorld(int screenWidth, int screenHeight);
    ~SecondWorld();
    SecondWorld(const SecondWorld&) = delete;
    SecondWorld& operator=(const SecondWorld&) = delete;

    World& world() { return *world_; }
    SceneManager& scenes();
    /// The store its game code reads and writes (never the player's).
    SettingsStore& store() { return store_; }

    /// Makes the second world current and keeps it apart until destroyed (see above).
    class Scope {
    public:
        explicit Scope(SecondWorld& second);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        struct Saved;
        std::unique_ptr<Saved> saved_;
    };

private:
    int width_, height_;
    SettingsStore store_;
    std::unique_ptr<World> world_;
};

}  // namespace engine
