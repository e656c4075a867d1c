/*
 * Decides each frame which showroom buttons appear for the displayed car, and carries out its
 * purchase. Update copies the car index from the Showroom and the coins from the settings store,
 * works out whether the car is forbidden, then switches the buttons. BuyVehicle works from those
 * copies, so it relies on Update having run since the last browse step. Ownership is kept in the
 * store alone, as one key per car.
 */
#include "game/frontend/ShowroomHandler.h"

#include "engine/app/SettingsStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "engine/render/FlareLayer.h"
#include "game/frontend/Showroom.h"
#include "game/setup/SavedKeys.h"

using namespace engine;

ShowroomHandler* ShowroomHandler::Instance() { return SceneInstance(_Instance); }

std::string ShowroomHandler::OwnedKey(int carIndex) { return SavedKey::OwnedCarPrefix + std::to_string(carIndex); }

std::string ShowroomHandler::NotEnoughCoinsText(int missing) {
    std::string text = "You have to earn ";
    text += std::to_string(missing);
    text += " Coins!";
    return text;
}

bool ShowroomHandler::IsOwned(int carIndex) { return SettingsStore::Main().HasKey(OwnedKey(carIndex)); }

void ShowroomHandler::Awake() {
    SettingsStore& store = SettingsStore::Main();
    // Written only when the key is absent, so later starts leave the store untouched.
    if (!store.HasKey(OwnedKey(0))) store.SetInt(OwnedKey(0), 1);
}

void ShowroomHandler::OnEnable() {
    if (!showroomCamera) return;
    if (FlareLayer* flares = showroomCamera->GetComponent<FlareLayer>())
        flares->SetEnabled(SettingsStore::Main().GetInt(SavedKey::LensFlares) != 0);
}

void ShowroomHandler::ShowForbidden(bool on) {
    forbidden = on;
    if (cantSelectThisVehicle) cantSelectThisVehicle->SetActive(on);
}

// Each id that does not match clears the flag, and a match sets it and stops. With ids 3 and 8 and
// car 8, the 3 clears and the 8 sets. Without the return, an id after the match would clear the
// flag again.
void ShowroomHandler::WalkForbiddenList(const std::vector<int>& ids) {
    for (int id : ids) {
        if (id == carIndex) {
            ShowForbidden(true);
            return;
        }
        ShowForbidden(false);
    }
}

int ShowroomHandler::Price() {
    if (carIndex >= 0 && carIndex < static_cast<int>(vehiclePrices.size())) return vehiclePrices[static_cast<size_t>(carIndex)];
    // Update asks for the price every frame while an unowned car is on show, so without this flag
    // the error would be logged each frame. One flag serves all cars: a second car without a price
    // is not reported.
    if (!missingPriceLogged_)
        Log::Error("ShowroomHandler on ", sceneObject().Path(), ": vehiclePrices has no price for car ", carIndex,
                   " (it needs one per car); that car cannot be bought");
    missingPriceLogged_ = true;
    return -1;
}

void ShowroomHandler::Update() {
    Showroom* room = Showroom::Instance();
    if (!room) return;
    // Refreshed before the forbidden lists and the ownership test, which both depend on this
    // index.
    carIndex = room->carIndex;
    playerCoins = SettingsStore::Main().GetInt(SavedKey::PlayerCoins);

    // Each else branch clears the flag only when the other mode is off too, so the pair of tests
    // never wipes out the result of the list just walked. With neither mode on, both clear it.
    if (room->arenaMode) WalkForbiddenList(arenaForbiddenCarIDs);
    else if (!room->highwayMode) ShowForbidden(false);
    if (room->highwayMode) WalkForbiddenList(highwayForbiddenCarIDs);
    else if (!room->arenaMode) ShowForbidden(false);

    if (IsOwned(carIndex)) {
        if (buyThisVehicle) buyThisVehicle->SetActive(false);
        // The forbidden flag affects only selecting; an unowned car keeps its buy button either
        // way.
        if (selectButton) selectButton->SetActive(!forbidden);
    } else {
        if (buyThisVehicle) buyThisVehicle->SetActive(true);
        if (selectButton) selectButton->SetActive(false);
        int price = Price();
        // A missing price shows as "-", and BuyVehicle stops on the same negative value. A price
        // of 0 is valid and shows as "0".
        std::string text = price < 0 ? "-" : std::to_string(price);
        if (priceLabel && priceLabel->text != text) priceLabel->SetText(text);
    }
}

void ShowroomHandler::BuyVehicle() {
    int price = Price();
    if (price < 0) return;
    // Having exactly the price is enough. With 400 coins and a price of 1000, the notice names the
    // 600 still missing.
    if (playerCoins < price) {
        if (notEnoughCoins) {
            notEnoughCoins->SetActive(true);
            if (Text* text = notEnoughCoins->GetComponentInChildren<Text>())
                text->SetText(NotEnoughCoinsText(price - playerCoins));
        }
        Play(buyFailClip.Get());
        return;
    }
    // Hides a notice left by an earlier attempt that failed for lack of coins.
    if (notEnoughCoins) notEnoughCoins->SetActive(false);
    // The car and its price are one commit: a kill or a full disk never leaves one without the other.
    SettingsStore::Transaction purchase(SettingsStore::Main());
    purchase.SetInt(OwnedKey(carIndex), 1);
    // The price goes in as a negative amount, widened before the sign is flipped. With 1000 coins
    // and a price of 600, the amount is -600 and the balance 400.
    const int balance = purchase.AddInt(SavedKey::PlayerCoins, -static_cast<long long>(price));
    // On failure the method leaves before playerCoins changes, so the copy still shows the unspent
    // coins.
    if (!purchase.Commit()) {
        Log::Warning("ShowroomHandler: the purchase of car ", carIndex, " could not be saved; nothing was bought");
        Play(buyFailClip.Get());
        return;
    }
    // Set here so that code running before the next Update already sees the reduced amount.
    playerCoins = balance;
    Play(buyClip.Get());
}

void ShowroomHandler::Play(AudioClip* clip) {
    if (!clip) return;
    // Without an AudioSource on this object the clip is skipped silently; the purchase itself does
    // not depend on it.
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(clip, 1.0f);
}

void ShowroomHandler::Reflect(TypeBuilder<ShowroomHandler>& t) {
    t.Field("arenaForbiddenCarIDs", &ShowroomHandler::arenaForbiddenCarIDs);
    t.Field("highwayForbiddenCarIDs", &ShowroomHandler::highwayForbiddenCarIDs);
    t.Field("selectButton", &ShowroomHandler::selectButton);
    t.Field("cantSelectThisVehicle", &ShowroomHandler::cantSelectThisVehicle);
    t.Field("buyThisVehicle", &ShowroomHandler::buyThisVehicle);
    t.Field("notEnoughCoins", &ShowroomHandler::notEnoughCoins);
    t.Field("priceLabel", &ShowroomHandler::priceLabel);
    t.Field("vehiclePrices", &ShowroomHandler::vehiclePrices);
    t.Field("showroomCamera", &ShowroomHandler::showroomCamera);
    t.Field("buyClip", &ShowroomHandler::buyClip);
    t.Field("buyFailClip", &ShowroomHandler::buyFailClip);
    t.Message("BuyVehicle", &ShowroomHandler::BuyVehicle);
}

OVERTAKE_REGISTER_COMPONENT(ShowroomHandler)
