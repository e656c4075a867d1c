#pragma once
// GhostRace: the player's race against the best run of the scene (one per world, a system of
// the game installed at order 80; never in a second world).
//
// A highway run, as the spawner tells it (HighwayRunHook):
//   1. the run's input is recorded from its first frame (InputSystem::StartRecording) with
//      what replays it: seed, car, the driving settings, screen size, the world clock, the
//      content version;
//   2. the ghost — the stored best run of the scene, or a pasted run code's — is checked
//      (content version; a damaged or hostile record is refused by its decoder), re-simulated
//      in a second world (GhostRunner), refused unless it reaches the distance it claims, and
//      drawn as a translucent car following its poses (GhostCar);
//   3. the HUD shows the distance to it at the same game time ("+34 m vs best");
//   4. when the results come up the recording ends; a run longer than the stored best becomes
//      the scene's best (BestRunPrefix + scene, as a run code) unless an overlay held the game
//      during it (it would not replay), and the results offer RACE THE NEW GHOST, COPY RUN CODE
//      and PASTE RUN CODE; the main menu's first panel offers PASTE RUN CODE too.
// Messages (a refused ghost or code) are logged and shown for a few seconds: whole on the results
// and the main menu, their headline on a run's HUD.

#include "engine/input/InputRecorder.h"
#include "engine/scene/World.h"
#include "game/ghost/GhostCar.h"
#include "game/ghost/GhostRecord.h"
#include "game/ghost/GhostRunner.h"

#include <cstdint>
#include <optional>
#include <string>

class MenuHandlerMainMenu;

class GhostRace : public engine::WorldSystem {
public:
    static constexpr float MessageSeconds = 5.0f;  ///< real seconds a message stays on the HUD

    /// The current world's, or nullptr.
    static GhostRace* Current();
    /// "+34 m vs best", "-12 m vs best" (whole metres, rounded).
    static std::string DeltaText(float metres);
    /// What a run's HUD shows of a message: the words before its first colon ("Ghost refused").
    static std::string Headline(const std::string& message);
    /// The settings key of a scene's best run.
    static std::string BestKey(const std::string& scene);

    /// A highway run has begun on `car` (the spawner's hook).
    void Begin(engine::SceneObject& car, int carIndex);
    /// Takes a run code: its scene, seed and car are driven next (and its ghost raced, once
    /// re-simulated); false with `error` when it is not a run code. Loads nothing.
    bool UseCode(const std::string& code, std::string& error);
    /// UseCode, then loads the code's scene (the results' paste button).
    bool PlayCode(const std::string& code, std::string& error);

    void UpdateInput() override;
    void LateUpdate() override;
    void BeginGUI() override;
    void OnSceneUnloading() override;

    // What the run shows (HUD, results, tests).
    bool racing() const { return track_.has_value(); }
    const GhostRunner::Track* track() const { return track_ ? &*track_ : nullptr; }
    /// Metres ahead of the ghost (negative: behind) at this game frame; 0 when not racing.
    float DeltaMetres() const;
    bool resultsShown() const { return resultsShown_; }
    /// The finished run beat the stored best and was stored.
    bool newBest() const { return newBest_; }
    /// The finished run's code (with its log), "" before the results.
    const std::string& runCode() const { return runCode_; }
    const std::string& message() const { return message_; }
    /// The run recorded so far as a run code, as if it ended now ("" when none is recorded).
    std::string RecordingCode() const;

private:
    void StartGhost(const GhostRecord& record, const std::string& scene);
    void Refuse(const std::string& why);
    /// Shows a message on the HUD for MessageSeconds (and logs it as a warning when asked).
    void Say(const std::string& text, bool warning);
    /// PlayCode with the clipboard's text; a refusal is said.
    void PasteCode();
    void Finish();
    /// The recording with the log so far and the car's distance now.
    GhostRecord Completed(const engine::InputRecorder& recorder) const;
    /// The results' buttons; scale: pixels per canvas unit (screen height / 720).
    void DrawResults(float scale);
    /// The main menu's way in for a pasted run code.
    void DrawMenuPaste(float scale);
    /// The scene's main-menu handler while its object is active, else nullptr. Sought again only
    /// once one joined the world or a component left it (World::TypeVersion): most scenes have
    /// none, and seeking walks every component.
    const MenuHandlerMainMenu* MainMenu();

    // The results column of the HUD (GameoverCanvas/Panel), in canvas units: the buttons go in it.
    static constexpr float ResultsWidth = 440.0f;
    static constexpr float ResultsHeight = 516.0f;
    static constexpr float ResultsRight = 20.0f;  ///< from the screen's right edge

    engine::World* world_ = nullptr;
    engine::Ref<MenuHandlerMainMenu> menu_;
    const engine::World* menuWorld_ = nullptr;  ///< the world menu_ was sought in
    uint64_t menuVersion_ = 0;                  ///< its TypeVersion of the handler then
    engine::Ref<engine::SceneObject> car_;
    std::optional<GhostRecord> recording_;  ///< the run being recorded (log filled at the end)
    std::optional<GhostRecord> pending_;    ///< a pasted code, for the next run of its scene
    std::optional<GhostRunner::Track> track_;
    GhostCar ghostCar_;
    long long frame_ = 0;  ///< frames of the run so far
    bool storedRefused_ = false;  ///< the scene's stored best was refused at this run's start
    bool resultsShown_ = false;
    bool newBest_ = false;
    std::string runCode_;
    std::string message_;
    double messageUntil_ = 0.0;  ///< real seconds (world time) the message goes
};
