#pragma once
// MenuHandlerMainMenu: the one controller of the main menu scene. The panels' buttons call its
// operations (bound in scene data); the showroom and the scene buttons call it to store the
// player's choice of vehicle ("CarIndex") and scene ("SceneIndex").
//
//  - First enabled: time scale 1, 50 frames per second (a gameplay scene may have left the
//    game frozen at 0); "PlayerCoins" is created as 0 and "PlayerVolume" as 1 when missing; a
//    stored "PlayerVolume" sets the listener volume and the sound button's picture.
//  - Every frame the coin label shows the stored balance, so a purchase or a banked run shows
//    at once.
//  - EnableMenu waits 0.25 s (scaled), hides every panel but the background and the showroom,
//    then shows the one asked for. The options and graphics panels exclude each other.
//  - StartScene hands the stored scene name to the loader on the active "SceneLoaderPanel"
//    and asks the ad layer for an interstitial and banners.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <string>

class MenuHandlerMainMenu : public engine::Component {
    OVERTAKE_COMPONENT(MenuHandlerMainMenu)
public:
    static inline engine::Ref<MenuHandlerMainMenu> _Instance;
    /// The cached instance, or the scene's one MenuHandlerMainMenu (then cached).
    static MenuHandlerMainMenu* Instance();

    // Settings (scene data).
    engine::Ref<engine::Text> coinsLabel;               ///< shows the saved coins
    engine::Ref<engine::SceneObject> backgroundMenu;    ///< dimmed backdrop of the panels
    engine::Ref<engine::SceneObject> entranceMenu;      ///< first panel
    engine::Ref<engine::SceneObject> optionsMenu;
    engine::Ref<engine::SceneObject> graphicsMenu;
    engine::Ref<engine::SceneObject> gameTypeMenu;
    engine::Ref<engine::SceneObject> selectVehicleMenu;
    engine::Ref<engine::SceneObject> showroom;          ///< the showroom's controls
    engine::Ref<engine::SceneObject> freeRideStagesMenu;
    engine::Ref<engine::SceneObject> parkingStagesMenu; ///< the highway and arena stages
    engine::Ref<engine::SceneObject> getCoinsMenu;
    engine::Ref<engine::SceneObject> loadingMenu;
    engine::Ref<engine::Image> soundSprite;             ///< the sound button's image
    engine::Ref<engine::Sprite> soundsONSprite;
    engine::Ref<engine::Sprite> soundsOFFSprite;
    engine::Ref<engine::AudioSource> musicSource;       ///< kept for the scene data; not read
    std::string rateURL;                                ///< the game's store page (RateUs)

    // Run-time state.
    bool optionsMenuOn = false;
    bool graphicsMenuOn = false;
    bool showroomMenuOn = false;
    bool soundsOn = false;

    /// The stored coin balance, read anew at every use.
    static int playerCoins();

    // Button operations.
    void EnableMenu(engine::SceneObject* activeMenu);
    void OptionsMenu();
    void GraphicsMenu();
    void EnableSound();
    void EnableBackground();
    void DisableBackground();
    void ShowroomMenu();
    void SelectCar(int carIndex);
    void SelectScene(const std::string& selectedLevelIndex);
    void StartScene();
    void LowGraphics();
    void MedGraphics();
    void HighGraphics();
    /// The game picks the level again, measured anew (SavedQuality).
    void AutoGraphics();
    void Exit();
    void RateUs();

    void Start() override;
    void Update() override;

private:
    engine::Sequence waitMe(engine::SceneObject* activeMenu);
    void ShowSoundState(bool on);
    /// Opens `panel` (closing `other`) or closes it when it is open.
    static void TogglePanel(const engine::Ref<engine::SceneObject>& panel, bool& panelOn,
                            const engine::Ref<engine::SceneObject>& other, bool& otherOn);
};
