#pragma once
// MenuHandlerGameplay: the gameplay HUD of a scene — the elements the player run fills in
// (energy bar, points label, over-speed bar, the in-run and results canvases, pickup sounds)
// and the operations of the HUD's buttons (pause menu, sound, reset car, restart, main menu,
// rate). One per gameplay scene; the buttons are bound to the operations in scene data.
//
//  - Creation: asks the ad layer to hide the custom banner, and again 4 s (game time) later.
//  - First enabled: time scale 1.2; "PlayerVolume" (when present) sets the listener volume
//    and the sound button's picture.
//  - Pausing freezes the game (time scale 0) and switches off every audio source but the
//    music (the one with a Soundtracks component); closing restores 1.2 and the sources,
//    which go on with what they were playing.
//  - Reset car: CarReset (the reset point, or on the highway back onto the road at rest).

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <string>

class MenuHandlerGameplay : public engine::Component {
    OVERTAKE_COMPONENT(MenuHandlerGameplay)
public:
    static inline engine::Ref<MenuHandlerGameplay> _Instance;
    /// The cached instance, or the scene's one MenuHandlerGameplay (then cached).
    static MenuHandlerGameplay* Instance();

    // Settings (scene data).
    engine::Ref<engine::Slider> totalEnergyBar;      ///< energy, value 0..1 (written by the run)
    engine::Ref<engine::Text> totalPointsLabel;      ///< the run's coins (written by the run)
    engine::Ref<engine::Animator> overSpeedBar;      ///< bool parameter "BarEnabled"; its first text below shows the bonus
    engine::Ref<engine::SceneObject> gameplayCanvas; ///< in-run HUD; parent of floating labels; hidden at the end
    engine::Ref<engine::SceneObject> gameoverCanvas; ///< results screen of a lost run
    engine::Ref<engine::AudioClip> batterySFX;       ///< battery pickup and rewarded refill
    engine::Ref<engine::AudioClip> coinsSFX;         ///< coin pickup and magic box
    engine::Ref<engine::AudioClip> lowBatterySFX;    ///< low-battery warning
    engine::Ref<engine::SceneObject> optionsMenu;    ///< the pause panel
    engine::Ref<engine::Image> soundSprite;          ///< the sound button's image
    engine::Ref<engine::Sprite> soundsONSprite;      ///< sound-on picture
    engine::Ref<engine::Sprite> soundsOFFSprite;     ///< sound-off picture
    std::string rateURL;                             ///< the game's store page (RateUS)

    // Run-time state.
    bool optionsMenuOn = false;  ///< the pause panel is open
    bool soundsOn = false;       ///< sound is on (mirrors "PlayerVolume")

    // Button operations.
    void OptionsMenu();
    void EnableSound();
    void ResetCar();
    void RestartScene();
    void MainMenu();
    void RateUS();
    void EnableMenu(engine::SceneObject* activeMenu);
    /// Scheduled 4 s after creation: hides the custom banner again.
    void HideBannerAdd();

    void Awake() override;
    void Start() override;

private:
    void ShowSoundState(bool on);
};
