/*
 * Saves a button's difficulty level on a click and recolours the button every frame by comparing
 * its level with the saved one, so the buttons stay in step through the settings alone.
 */
#include "game/arena/ArenaDifficultyButton.h"

#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "game/arena/AIDifficulty.h"
#include "game/setup/SavedKeys.h"

using namespace engine;

void ArenaDifficultyButton::OnClick() {
    // A level outside 0 to LevelCount - 1 leaves the saved setting as it was.
    if (level < 0 || level >= AIDifficulty::LevelCount) return;
    SettingsStore::Main().SetInt(SavedKey::ArenaDifficulty, level);
}

void ArenaDifficultyButton::Update() {
    Image* image = GetComponent<Image>();
    if (!image) return;
    const Color want = AIDifficulty::Saved() == level ? chosenColor : otherColor;
    if (!(image->color == want)) image->color = want;
}

void ArenaDifficultyButton::Reflect(TypeBuilder<ArenaDifficultyButton>& t) {
    t.Field("level", &ArenaDifficultyButton::level)
        .Field("chosenColor", &ArenaDifficultyButton::chosenColor)
        .Field("otherColor", &ArenaDifficultyButton::otherColor);
    t.Message("OnClick", &ArenaDifficultyButton::OnClick);
}

OVERTAKE_REGISTER_COMPONENT(ArenaDifficultyButton)
