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

GUIStyle Style(const GUIStyle& base, float unit, TextAnchor anchor) {
    GUIStyle s = base;
    s.fontSize = std::max(16, static_cast<int>(std::lround(unit * 0.5f)));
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
    // A layout unit of 1/10 of the screen height: 36 px at 800 x 360, 72 at 1280 x 720.
    const float unit = static_cast<float>(Screen::height()) / 10.0f;
    const float w = static_cast<float>(Screen::width());
    if (track_ && !resultsShown_) {
        // Top left, above the energy bar: the corner the HUD leaves free (the over-speed bar
        // takes the top centre, the pause button and coins the right).
        const Rect at(unit * 0.4f, unit * 0.45f, unit * 5.0f, unit * 0.85f);
        GUI::Box(at, "");
        GUIStyle style = Style(GUIStyle::Label(), unit, TextAnchor::MiddleCenter);
        const float delta = DeltaMetres();
        style.normal.textColor = std::llround(delta) >= 0 ? Color(0.55f, 1.0f, 0.6f, 1.0f) : Color(1.0f, 0.62f, 0.52f, 1.0f);
        GUI::Label(at, DeltaText(delta), style);
    }
    if (!message_.empty() && Time::unscaledTime() < messageUntil_) {
        GUIStyle style = Style(GUIStyle::Box(), unit * 0.8f, TextAnchor::MiddleCenter);
        GUI::Box(Rect(unit * 0.3f, static_cast<float>(Screen::height()) - unit * 2.6f, w - unit * 0.6f, unit * 0.8f), message_, style);
    }
    if (resultsShown_) DrawResults(unit);
    else if (!recording_) DrawMenuPaste(unit);
}

void GhostRace::DrawMenuPaste(float unit) {
    // Only over the main menu's first panel, with no other panel, loader or modal over it.
    const MenuHandlerMainMenu* menu = MenuHandlerMainMenu::Instance();
    if (!menu || Time::held() || !menu->entranceMenu || !menu->entranceMenu->activeInHierarchy()) return;
    for (const auto* panel : {&menu->optionsMenu, &menu->graphicsMenu, &menu->gameTypeMenu, &menu->selectVehicleMenu,
                              &menu->showroom, &menu->freeRideStagesMenu, &menu->parkingStagesMenu, &menu->getCoinsMenu,
                              &menu->loadingMenu})
        if (*panel && (*panel)->activeInHierarchy()) return;
    // Bottom centre, under the car on show: clear of the menu's buttons and its corner tile.
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float height = std::max(44.0f, unit * 1.25f);
    const float width = unit * 6.5f;
    const GUIStyle style = Style(GUIStyle::Button(), unit * 0.84f, TextAnchor::MiddleCenter);
    if (GUI::Button(Rect(w * 0.5f - width * 0.5f + unit, h - height - unit * 0.3f, width, height), "PASTE RUN CODE", style)) {
        PasteCode();
    }
}

void GhostRace::DrawResults(float unit) {
    // Beside the results panel (it is 310 units of a 360-unit-high canvas wide, centred, and
    // reaches down to its RESTART and MAIN MENU buttons), in the top corners, above the touch
    // controls that stay on screen: the offer to the left, the run code's two buttons to the
    // right. A screen too narrow for those columns gets a row at the bottom.
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float gap = unit * 0.3f;
    const float panelHalf = h * 160.0f / 360.0f;
    const float column = w * 0.5f - panelHalf - gap * 2.0f;
    GUIStyle style = Style(GUIStyle::Button(), unit * 0.84f, TextAnchor::MiddleCenter);
    // Two lines of at most 9 letters each in a column: about 6 font sizes wide.
    const bool columns = column >= static_cast<float>(style.fontSize) * 6.5f;
    const float height = std::max({44.0f, unit * 1.25f, columns ? static_cast<float>(style.fontSize) * 3.0f : 0.0f});
    Rect offer, copy, paste;
    if (columns) {
        const float top = gap;
        offer = Rect(gap, top, column, height);
        copy = Rect(w * 0.5f + panelHalf + gap, top, column, height);
        paste = Rect(copy.x, top + height + gap, column, height);
    } else {
        const float width = (w - gap * 4.0f) / 3.0f;
        const float y = h - height - gap;
        offer = Rect(gap, y, width, height);
        copy = Rect(gap * 2.0f + width, y, width, height);
        paste = Rect(gap * 3.0f + width * 2.0f, y, width, height);
    }
    const char* sep = columns ? "\n" : " ";
    if (newBest_ && GUI::Button(offer, std::string("RACE THE") + sep + "NEW GHOST", style))
        SceneManager::LoadScene(recording_ ? recording_->scene : SceneManager::GetActiveScene().name);
    if (!runCode_.empty() && GUI::Button(copy, std::string("COPY") + sep + "RUN CODE", style)) {
        Platform::SetClipboardText(runCode_);
        Say("Run code copied (" + std::to_string(runCode_.size()) + " characters)", false);
    }
    if (GUI::Button(paste, std::string("PASTE") + sep + "RUN CODE", style)) PasteCode();
}
