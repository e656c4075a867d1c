/*
 * Swaps the engine's global state for a second world's and puts it back when the Scope ends. The
 * constructor and destructor open a Scope of their own; a caller running frames opens one around
 * them. Scope records each value on entry and restores from that record.
 */
#include "engine/app/SecondWorld.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/scene/EngineSystems.h"
#include "engine/scene/Sequence.h"

namespace engine {

// silence and reports are never read: they work by existing, until saved_ is destroyed after the
// body of ~Scope.
struct SecondWorld::Scope::Saved {
    World* world = nullptr;
    detail::SequenceClock clock;
    RandomState random;
    SettingsStore* store = nullptr;
    int screenWidth = 0, screenHeight = 0;
    float volume = 1.0f;
    bool pause = false;
    bool quit = false;
    LogSilence silence;
    Application::ReportSilence reports;
};

SecondWorld::Scope::Scope(SecondWorld& second) : saved_(std::make_unique<Saved>()) {
    Saved& s = *saved_;
    s.world = World::Current();
    s.clock = detail::CurrentSequenceClock();
    s.random = Random::SaveState();
    // BindMain returns the store bound before, null for the built-in one, so handing it back
    // restores either.
    s.store = SettingsStore::BindMain(&second.store_);
    s.screenWidth = Screen::overrideWidth();
    s.screenHeight = Screen::overrideHeight();
    Screen::SetOverrideSize(second.width_, second.height_);
    s.volume = AudioListener::volume();
    s.pause = AudioListener::pause;
    s.quit = Application::QuitRequested();
    Platform::HoldOpeners(true);
    // Null while SecondWorld's constructor runs, which makes the world current itself.
    if (second.world_) second.world_->MakeCurrent();
}

SecondWorld::Scope::~Scope() {
    Saved& s = *saved_;
    Platform::HoldOpeners(false);
    // A quit requested before the scope stays pending; only one raised inside it is dropped.
    if (!s.quit) Application::ClearQuitRequest();
    AudioListener::SetVolume(s.volume);
    AudioListener::pause = s.pause;
    Screen::SetOverrideSize(s.screenWidth, s.screenHeight);
    SettingsStore::BindMain(s.store);
    Random::RestoreState(s.random);
    if (s.world) s.world->MakeCurrent();
    else Time::Bind(nullptr);
    detail::CurrentSequenceClock() = s.clock;
}

SecondWorld::SecondWorld(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {
    Scope scope(*this);
    world_ = std::make_unique<World>();
    world_->MakeCurrent();
    EngineConfig config;
    config.secondWorld = true;
    config.skipSystems = {"window", "ads"};
    config.windowWidth = screenWidth;
    config.windowHeight = screenHeight;
    EngineSystems::Install(*world_, config);
}

SecondWorld::~SecondWorld() {
    Scope scope(*this);
    // Left to the member destructors, the world would go after the scope had ended, with the
    // earlier store bound again.
    world_.reset();
}

SceneManager& SecondWorld::scenes() { return *world_->GetSystem<SceneManager>(); }

}  // namespace engine
