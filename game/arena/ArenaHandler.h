#pragma once
// ArenaHandler: runs the arena match. The spawner sets playerCar and calls SpawnAI once when
// the scene is created: the AI cars appear on shuffled spawn points, everybody is frozen, the
// name tags face the intro camera. CountDown (from the first frame) hides the controls at the
// end of that frame and after countDownTimer seconds of game time reveals the match: gameplay
// camera, chase camera and controls on, the AI cars and the player's car driving. SkipIntro
// reveals at once but does not stop the countdown, whose end reveals once more.
//
// Every eliminated AI car sends "LevelProgress"; the report that makes diedAICars equal the
// number of AI templates sends "GameWin" to the player's car (later reports send nothing, and
// with no AI templates there is never a win).
//
// The opponents play at the saved difficulty (AIDifficulty, read by SpawnAI). The arena keeps
// no distance and pays no over-speed bonus: on its first frame it hides those items of the
// gameplay HUD (the over-speed bar, DISTANCE and BEST).
//
// The garage where the player's car starts is off the navigation mesh, no place for an AI car
// to follow: once the player's car has driven out onto the floor the garage gate closes behind
// it, so the car cannot be pushed back into shelter.
//
// The scene provides: at least as many spawn points and scoreboard labels as AI templates, an
// object tagged "MainCamera" with the chase camera and a camera below it (the gameplay camera,
// switched off until the reveal), the intro camera and the controls HUD.

#include "engine/data/Asset.h"
#include "engine/scene/Component.h"
#include "game/setup/ArenaMatch.h"

#include <vector>

namespace engine {
class Camera;
class Text;
}  // namespace engine
class AINameTag;

class ArenaHandler : public engine::Component, public ArenaMatch {
    OVERTAKE_COMPONENT(ArenaHandler)
public:
    static inline engine::Ref<ArenaHandler> _Instance;
    static constexpr float GateClearance = 6.0f;  ///< metres the player's car must be from the gate for it to close
    /// The cached instance, or the scene's one ArenaHandler (also while the scene is being built).
    static ArenaHandler* Instance();

    engine::Ref<engine::SceneObject> playerCar;            ///< the player's vehicle (set by the spawner)
    std::vector<engine::TemplateRef> aiCar;                ///< one AI opponent per entry (setting)
    std::vector<engine::Ref<engine::Transform>> aiSpawn;   ///< spawn points, shuffled by SpawnAI (setting)
    std::vector<engine::Ref<engine::Text>> AIBoardLabels;  ///< scoreboard, same index as aiCar (setting)
    engine::Ref<engine::Camera> introCamera;               ///< (setting)
    engine::Ref<engine::Camera> gameplayCamera;            ///< found on creation below "MainCamera"
    engine::Ref<engine::SceneObject> controllerHUD;        ///< on-screen driving controls (setting)
    int countDownTimer = 5;                                ///< seconds of the intro (setting)
    std::vector<engine::Ref<engine::Transform>> dropPoints;  ///< the open edges' gaps, where the AI pushes cars over (setting)
    engine::Ref<engine::SceneObject> garageGate;           ///< closes the garage behind the player (setting, may be empty)
    std::vector<engine::Ref<engine::SceneObject>> allAiCars;  ///< spawned AI cars, in spawn order
    int diedAICars = 0;
    std::vector<engine::Ref<AINameTag>> nametags;          ///< every name tag of the scene
    int difficulty = 1;                                    ///< the opponents' AIDifficulty level, read by SpawnAI

    void SetPlayerCar(engine::SceneObject& car) override { playerCar = &car; }
    void SpawnAI() override;
    void SkipIntro();
    void LevelProgress();
    /// Closes the garage (activates garageGate) once the player's car is out on the floor.
    void Update() override;
    /// Forward Fisher–Yates: for i = 0 … n−1 swap trans[i] with trans[random in [i, n)].
    static void reshuffle(std::vector<engine::Ref<engine::Transform>>& trans);

    void Awake() override;
    void Start() override;

private:
    engine::Sequence CountDown();
    void Reveal();
    void SetChaseCamera(bool on);
    /// Hides the gameplay HUD's items the arena does not use.
    void HideUnusedHud();
};
