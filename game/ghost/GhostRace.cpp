#include "game/ghost/GhostRace.h"

#include "engine/app/Application.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/scene/EngineSystems.h"
#include "engine/ui/GUI.h"
#include "game/ghost/ContentVersion.h"
#include "game/ghost/RunCode.h"
#include "game/frontend/MenuHandlerMainMenu.h"
#include "game/run/DistanceTravel.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/setup/HighwayRunHook.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/VehicleList.h"

#include <algorithm>
#include <cmath>

using namespace engine;

OVERTAKE_REGISTER_SYSTEM(ghost, 80, [](World& w, const EngineConfig& c) {
    if (!c.secondWorld) w.AddSystem<GhostRace>();
})

namespace {

void OnHighwayRun(SceneObject& car, int carIndex) {
    if (GhostRace* race = GhostRace::Current()) race->Begin(car, carIndex);
}

bool OnRunCode(const std::string& code, std::string& scene, std::string& error) {
    GhostRace* race = GhostRace::Current();
    GhostRecord record;
    if (!race || !RunCode::Read(code, record, error) || !race->UseCode(code, error)) return false;
    scene = record.scene;
    return true;
}

[[maybe_unused]] const bool g_hooked = (HighwayRunHook::handler = &OnHighwayRun, Application::SetRunCodeHandler(&OnRunCode), true);

float DistanceOf(const SceneObject* car) {
    const DistanceTravel* d = car ? car->GetComponent<DistanceTravel>() : nullptr;
    return d ? d->distanceTravelled : 0.0f;
}

/// The scene's stored best run, if one decodes.
std::optional<GhostRecord> StoredBest(const std::string& scene, std::string& error) {
    const std::string text = SettingsStore::Main().GetString(GhostRace::BestKey(scene));
    if (text.empty()) return std::nullopt;
    GhostRecord record;
    if (!RunCode::Read(text, record, error)) return std::nullopt;
    return record;
}

/// The content version of the active scene driven with `car`, in the world as it runs now.
uint64_t VersionNow(const std::string& scene, int car) {
    return ContentVersion::Of(SceneManager::Get().scenesDirectory(), scene, car, PhysicsSettings::Current());
}

// The ghost's elements are laid out as the retained canvases are: in units of a canvas 720 units
// high (scale = screen height / 720), each anchored to the side it belongs to, so the banners'
// fixed strips (scripts/scene_kit.py BANNER_*) and the screens' own controls stay where these
// positions expect them at every screen size.
constexpr float kCanvasHeight = 720.0f;
constexpr float kFont = 30.0f;  ///< units: 15 px on a 360 px phone

/// A rectangle given in canvas units from the screen's top left, in pixels.
Rect Units(float scale, float x, float y, float width, float height) {
    return Rect(x * scale, y * scale, width * scale, height * scale);
}

GUIStyle Style(const GUIStyle& base, float scale, TextAnchor anchor) {
    GUIStyle s = base;
    s.fontSize = std::max(15, static_cast<int>(std::lround(kFont * scale)));
    s.alignment = anchor;
    return s;
}

}  // namespace

// [SECTION] run start

GhostRace* GhostRace::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<GhostRace>() : nullptr;
}

std::string GhostRace::BestKey(const std::string& scene) { return SavedKey::BestRunPrefix + scene; }

std::string GhostRace::Headline(const std::string& message) { return message.substr(0, message.find(':')); }

std::string GhostRace::DeltaText(float metres) {
    const long long m = std::llround(metres);
    return (m >= 0 ? "+" : "-") + std::to_string(m >= 0 ? m : -m) + " m vs best";
}

void GhostRace::Begin(SceneObject& car, int carIndex) {
    world_ = car.world();
    car_ = &car;
    track_.reset();
    ghostCar_.Remove();
    frame_ = 0;
    resultsShown_ = newBest_ = false;
    runCode_.clear();

    const std::string scene = SceneManager::GetActiveScene().name;
    const SettingsStore& store = SettingsStore::Main();
    GhostRecord r;
    r.scene = scene;
    r.contentVersion = VersionNow(scene, carIndex);
    r.seed = Random::RunSeed();
    r.car = carIndex;
    r.controllerType = store.GetInt(SavedKey::ControllerType);
    r.tiltSensitivity = store.GetFloat(SavedKey::TiltSensitivity, 1.0f);
    r.tiltDeadZone = store.GetFloat(SavedKey::TiltDeadZone, 0.0f);
    r.screenWidth = Screen::width();
    r.screenHeight = Screen::height();
    r.clock = world_->clock();
    recording_ = std::move(r);
    if (InputSystem* input = world_->GetSystem<InputSystem>()) input->StartRecording();

    storedRefused_ = false;
    std::optional<GhostRecord> ghost;
    if (pending_ && pending_->scene == scene) ghost = std::move(pending_);
    pending_.reset();
    if (ghost) {
        if (ghost->hasLog) StartGhost(*ghost, scene);  // else a road-only code: the same road, no ghost
        return;
    }
    std::string error;
    ghost = StoredBest(scene, error);
    if (!error.empty()) Refuse("the stored best run of " + scene + " cannot be read: " + error);
    else if (ghost) StartGhost(*ghost, scene);
    storedRefused_ = !error.empty() || (ghost && !track_);
}

void GhostRace::StartGhost(const GhostRecord& record, const std::string& scene) {
    if (record.scene != scene) return Refuse("the ghost was driven in " + record.scene + ", not in " + scene);
    if (record.contentVersion != VersionNow(scene, record.car))
        return Refuse("the ghost was driven on other content (the scene, its templates or the physics changed); it is not shown");
    GhostRunner::Track track;
    std::string error;
    if (!GhostRunner::Run(record, SceneManager::Get().scenesDirectory(), track, error)) return Refuse("the ghost does not replay: " + error);
    if (track.poses.size() != record.frames || track.finalDistance != record.distance)
        return Refuse("the ghost does not replay to the distance it claims (" + std::to_string(std::lround(record.distance)) +
                      " m claimed, " + std::to_string(std::lround(track.finalDistance)) + " m driven)");
    const VehicleList* list = VehicleList::Instance();
    const SceneObject* carTemplate = list && record.car < static_cast<int>(list->playerCars.size())
                                         ? list->playerCars[static_cast<size_t>(record.car)].Get()
                                         : nullptr;
    if (carTemplate) ghostCar_.Build(*world_, *carTemplate);
    Log::Info("Ghost: ", std::lround(record.distance), " m over ", record.frames, " frames, re-simulated in ",
              std::lround(track.seconds * 1000.0), " ms");
    Application::Report("ghost", std::to_string(std::lround(record.distance)) + " m, " + std::to_string(record.frames) + " frames, verified");
    track_ = std::move(track);
}

void GhostRace::Refuse(const std::string& why) {
    Say("Ghost refused: " + why, true);
    Application::Report("ghost", "refused");
}

void GhostRace::Say(const std::string& text, bool warning) {
    message_ = text;
    messageUntil_ = Time::unscaledTime() + MessageSeconds;
    if (warning) Log::Warning(text);
}

void GhostRace::PasteCode() {
    std::string error;
    if (!PlayCode(Platform::ClipboardText(), error)) Say("Run code refused: " + error, true);
}

bool GhostRace::UseCode(const std::string& code, std::string& error) {
    GhostRecord record;
    if (!RunCode::Read(code, record, error)) return false;
    if (SceneManager::Get().BuildIndexOf(record.scene) < 0) return error = "its scene " + record.scene + " is not in this game", false;
    Random::SetNextRunSeed(record.seed);
    HighwayRunHook::nextCarIndex = record.car;
    pending_ = std::move(record);
    return true;
}

bool GhostRace::PlayCode(const std::string& code, std::string& error) {
    if (!UseCode(code, error)) return false;
    SceneManager::LoadScene(pending_->scene);
    return true;
}

// [SECTION] during the run

void GhostRace::UpdateInput() {
    if (recording_ && !resultsShown_) ++frame_;
}

float GhostRace::DeltaMetres() const {
    if (!track_ || frame_ <= 0) return 0.0f;
    const size_t i = std::min(static_cast<size_t>(frame_ - 1), track_->distance.size() - 1);
    return DistanceOf(car_.Get()) - track_->distance[i];
}

void GhostRace::LateUpdate() {
    if (!recording_) return;
    if (!car_) {  // the car went (a scene change): the run is over unrecorded
        OnSceneUnloading();
        return;
    }
    if (track_ && frame_ > 0 && !resultsShown_)
        ghostCar_.Place(track_->poses[std::min(static_cast<size_t>(frame_ - 1), track_->poses.size() - 1)]);
    if (!resultsShown_) {
        const MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
        if (hud && hud->gameoverCanvas && hud->gameoverCanvas->activeSelf()) Finish();
    }
}

void GhostRace::Finish() {
    resultsShown_ = true;
    InputSystem* input = world_->GetSystem<InputSystem>();
    std::unique_ptr<InputRecorder> recorder = input ? input->StopRecording() : nullptr;
    if (!recorder) return;
    GhostRecord& r = *recording_;
    r = Completed(*recorder);
    runCode_ = RunCode::Write(r, true);
    if (r.frames > GhostRecord::kMaxFrames) {
        Log::Info("Ghost: this run is not kept: it is longer than a stored run may be");
        return;
    }
    if (recorder->sawHeldTime()) {
        Log::Info("Ghost: this run is not kept: an overlay held the game during it, so it would not replay");
        return;
    }
    std::string error;
    const std::optional<GhostRecord> best = StoredBest(r.scene, error);
    // The stored best stands while it is at least as long and can still be raced: refused at
    // this run's start (it does not replay) or driven on other content, it is replaced.
    if (best && !storedRefused_ && best->distance >= r.distance && best->contentVersion == VersionNow(r.scene, best->car)) return;
    SettingsStore::Main().SetString(BestKey(r.scene), runCode_);
    newBest_ = true;  // stored silently: a first run's summary stays what it was
}

GhostRecord GhostRace::Completed(const InputRecorder& recorder) const {
    GhostRecord r = *recording_;
    r.log = recorder.log();
    r.hasLog = true;
    r.frames = r.log.frames;
    r.distance = DistanceOf(car_.Get());
    return r;
}

std::string GhostRace::RecordingCode() const {
    const InputSystem* input = world_ ? world_->GetSystem<InputSystem>() : nullptr;
    if (!recording_ || !input || !input->recorder()) return runCode_;
    return RunCode::Write(Completed(*input->recorder()), true);
}

void GhostRace::OnSceneUnloading() {
    if (InputSystem* input = world_ ? world_->GetSystem<InputSystem>() : nullptr) input->StopRecording();
    recording_.reset();
    track_.reset();
    ghostCar_.Remove();
    car_ = nullptr;
    frame_ = 0;
    resultsShown_ = newBest_ = false;
}

// [SECTION] HUD and results

void GhostRace::BeginGUI() {
    const float scale = static_cast<float>(Screen::height()) / kCanvasHeight;
    const float w = static_cast<float>(Screen::width()) / scale;  // the canvas width in units
    // Under the energy bar (x 30..390, 120..164 from the top), over the DISTANCE caption (from
    // 211): the one spot of the HUD's top row that a 4:3 screen leaves free too. The delta shows
    // there while racing, else the message's headline.
    const Rect spot = Units(scale, 30, 170, 360, 36);
    const bool saying = !message_.empty() && Time::unscaledTime() < messageUntil_;
    if (track_ && !resultsShown_) {
        GUI::Box(spot, "");
        GUIStyle style = Style(GUIStyle::Label(), scale, TextAnchor::MiddleCenter);
        const float delta = DeltaMetres();
        style.normal.textColor = std::llround(delta) >= 0 ? Color(0.55f, 1.0f, 0.6f, 1.0f) : Color(1.0f, 0.62f, 0.52f, 1.0f);
        GUI::Label(spot, DeltaText(delta), style);
    }
    if (saying && resultsShown_) {
        // Over the results column's title rows: two lines at most.
        GUIStyle style = Style(GUIStyle::Box(), scale, TextAnchor::MiddleCenter);
        style.wordWrap = true;
        GUI::Box(Units(scale, w - ResultsRight - ResultsWidth + 5, 106, ResultsWidth - 10, 84), message_, style);
    } else if (saying && car_.Get()) {
        // A run's HUD has no free row for a sentence (its top row is full on a 4:3 screen, the
        // pedals take the sides and the road the centre): one line in the delta's spot, the
        // whole message in the log.
        if (!track_) {
            GUI::Box(spot, "");
            GUI::Label(spot, Headline(message_), Style(GUIStyle::Label(), scale, TextAnchor::MiddleCenter));
        }
    } else if (saying) {
        // Elsewhere (the main menu) across the top, just under the top banner's strip.
        GUIStyle style = Style(GUIStyle::Box(), scale, TextAnchor::MiddleCenter);
        style.wordWrap = true;
        GUI::Box(Units(scale, 20, 104, w - 40, 84), message_, style);
    }
    if (resultsShown_) DrawResults(scale);
    else if (!recording_) DrawMenuPaste(scale);
}

void GhostRace::DrawMenuPaste(float scale) {
    // Only over the main menu's first panel, with no other panel, loader or modal over it.
    const MenuHandlerMainMenu* menu = MainMenu();
    if (!menu || Time::held() || !menu->entranceMenu || !menu->entranceMenu->activeInHierarchy()) return;
    for (const auto* panel : {&menu->optionsMenu, &menu->graphicsMenu, &menu->gameTypeMenu, &menu->selectVehicleMenu,
                              &menu->showroom, &menu->freeRideStagesMenu, &menu->parkingStagesMenu, &menu->getCoinsMenu,
                              &menu->loadingMenu})
        if (*panel && (*panel)->activeInHierarchy()) return;
    // The right-hand side between the coins and sound button (down to 194 from the top) and the
    // cross-promotion tile (from 310): clear of the entrance column (x 60..440) and of the bottom
    // banner's strip.
    const float w = static_cast<float>(Screen::width()) / scale;
    const GUIStyle style = Style(GUIStyle::Button(), scale, TextAnchor::MiddleCenter);
    if (GUI::Button(Units(scale, w - 370, 210, 340, 88), "PASTE RUN CODE", style)) PasteCode();
}

const MenuHandlerMainMenu* GhostRace::MainMenu() {
    const World* world = World::Current();
    const uint64_t version = world ? world->TypeVersion(MenuHandlerMainMenu::StaticType()) : 0;
    if (menuWorld_ != world || menuVersion_ != version) {
        menuWorld_ = world;
        menuVersion_ = version;
        menu_ = world ? world->FindObjectOfType<MenuHandlerMainMenu>(true) : nullptr;
    }
    const MenuHandlerMainMenu* menu = menu_.Get();
    return menu && menu->sceneObject().activeInHierarchy() ? menu : nullptr;
}

void GhostRace::DrawResults(float scale) {
    // In the results column (GameplayHUD's GameoverCanvas/Panel: 440 x 516 units, 20 from the
    // right, centred), in the two rows it keeps free over RESTART and MAIN MENU (their row is
    // 11..99 units from its bottom, its buttons 200 wide at 15 and 225 from its left): the offer
    // across both columns, the run code's two buttons under it, 10 units apart.
    const float w = static_cast<float>(Screen::width()) / scale;
    const float left = w - ResultsRight - ResultsWidth + 15;
    const float bottom = kCanvasHeight * 0.5f + ResultsHeight * 0.5f;
    const GUIStyle style = Style(GUIStyle::Button(), scale, TextAnchor::MiddleCenter);
    if (newBest_ && GUI::Button(Units(scale, left, bottom - 295, 410, 88), "RACE THE NEW GHOST", style))
        SceneManager::LoadScene(recording_ ? recording_->scene : SceneManager::GetActiveScene().name);
    if (!runCode_.empty() && GUI::Button(Units(scale, left, bottom - 197, 200, 88), "COPY\nRUN CODE", style)) {
        Platform::SetClipboardText(runCode_);
        Say("Run code copied (" + std::to_string(runCode_.size()) + " characters)", false);
    }
    if (GUI::Button(Units(scale, left + 210, bottom - 197, 200, 88), "PASTE\nRUN CODE", style)) PasteCode();
}
