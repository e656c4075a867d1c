/*
 * Sells one game mode for coins. Unlock finds the LevelHandler, compares the stored balance with
 * the price, commits payment and ownership together, and only then lets the LevelHandler update
 * its buttons. Every early return comes before anything is paid.
 */
#include "game/frontend/ModeUnlock.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/frontend/LevelHandler.h"
#include "game/frontend/ShowroomHandler.h"
#include "game/setup/SavedKeys.h"

using namespace engine;

void ModeUnlock::Unlock() {
    // Looked up first, so that no coins are taken when nothing could show the opened mode.
    LevelHandler* levels = sceneObject().world()->FindObjectOfType<LevelHandler>();
    if (!levels) {
        Log::Error("ModeUnlock on ", sceneObject().Path(), ": the scene has no LevelHandler");
        return;
    }
    SettingsStore& store = SettingsStore::Main();
    int coins = store.GetInt(SavedKey::PlayerCoins);
    if (coins < price) {
        // With a price of 500 and 320 coins, the text is made for the 180 missing.
        if (notice) notice->SetText(ShowroomHandler::NotEnoughCoinsText(price - coins));
        return;
    }
    // The price and the open mode are one commit; Purchase then finds the mode stored already.
    SettingsStore::Transaction unlock(store);
    // The price is widened before its sign is changed, so the negation cannot overflow an int.
    unlock.AddInt(SavedKey::PlayerCoins, -static_cast<long long>(price));
    unlock.SetInt(LevelHandler::OwnedKey(modeIndex), 1);
    if (!unlock.Commit()) {
        Log::Warning("ModeUnlock: opening mode ", modeIndex, " could not be saved; nothing was paid");
        return;
    }
    // Clears a shortfall message left by an earlier try.
    if (notice) notice->SetText("");
    levels->Purchase(modeIndex);
}

void ModeUnlock::Reflect(TypeBuilder<ModeUnlock>& t) {
    t.Field("modeIndex", &ModeUnlock::modeIndex);
    t.Field("price", &ModeUnlock::price);
    t.Field("notice", &ModeUnlock::notice);
    t.Message("Unlock", &ModeUnlock::Unlock);
}

OVERTAKE_REGISTER_COMPONENT(ModeUnlock)
