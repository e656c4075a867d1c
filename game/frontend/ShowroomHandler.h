#pragma once
// ShowroomHandler: ownership, price and purchase of the car on show, and whether it may be
// selected for the chosen game type.
//
//  - Creation: car 0 is owned from the first start ("OwnedCarIndex0").
//  - Enabled: the showroom camera draws lens flares exactly when "LensFlares" is non-zero.
//  - Every frame: `forbidden` is true when the chosen game type (Showroom.arenaMode /
//    highwayMode) has a forbidden list that holds the car (an empty list for that type keeps
//    the previous state); an owned car shows the select button unless forbidden, a car not
//    owned shows the buy button with its price.
//  - BuyVehicle: with too few coins the notice says how many are missing ("You have to earn
//    600 Coins!") and the fail sound plays; otherwise the car is owned, its price is taken
//    from "PlayerCoins" and the buy sound plays. Buying a forbidden car is allowed.
// Ownership is the presence of "OwnedCarIndex" + index; the value is never read.

#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class ShowroomHandler : public engine::Component {
    OVERTAKE_COMPONENT(ShowroomHandler)
public:
    static inline engine::Ref<ShowroomHandler> _Instance;
    static ShowroomHandler* Instance();

    // Settings (scene data).
    std::vector<int> arenaForbiddenCarIDs;
    std::vector<int> highwayForbiddenCarIDs;
    engine::Ref<engine::SceneObject> selectButton;
    engine::Ref<engine::SceneObject> cantSelectThisVehicle;
    engine::Ref<engine::SceneObject> buyThisVehicle;
    engine::Ref<engine::SceneObject> notEnoughCoins;  ///< has a child text for the missing amount
    engine::Ref<engine::Text> priceLabel;
    std::vector<int> vehiclePrices;                  ///< coins per car index; one per car
    engine::Ref<engine::Camera> showroomCamera;
    engine::Ref<engine::AudioClip> buyClip;
    engine::Ref<engine::AudioClip> buyFailClip;

    // Run-time state.
    int playerCoins = 0;
    int carIndex = 0;
    bool forbidden = false;

    /// "OwnedCarIndex" + index: only its presence counts.
    static std::string OwnedKey(int carIndex);
    static bool IsOwned(int carIndex);
    /// The notice shown when coins are short: "You have to earn 600 Coins!".
    static std::string NotEnoughCoinsText(int missing);

    void BuyVehicle();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void WalkForbiddenList(const std::vector<int>& ids);
    void ShowForbidden(bool on);
    /// The price of the car on show, or -1 (logged once) when the list has none for it.
    int Price();
    void Play(engine::AudioClip* clip);

    bool missingPriceLogged_ = false;  ///< run-time state
};
