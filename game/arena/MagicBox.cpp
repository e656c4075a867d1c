/*
 * Starts the platform animation and shows the winning score, each on its own message, so neither
 * needs the other to have run.
 */
#include "game/arena/MagicBox.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Animator.h"
#include "game/run/DisplayTotal.h"

using namespace engine;

void MagicBox::AnimateBox() {
    // Without a platform or an Animator on it, the message does nothing.
    Animator* animator = platform ? platform->GetComponent<Animator>() : nullptr;
    if (animator) animator->SetBool("PlatformEngaged", true);
}

void MagicBox::DisplayScore(int score) {
    // Hidden first, so it goes even when there is no win label.
    if (looseLabel) looseLabel->SetActive(false);
    if (!winLabel) return;
    winLabel->SetActive(true);
    if (DisplayTotal* total = winLabel->GetComponentInChildren<DisplayTotal>()) total->Display(score);
}

void MagicBox::Reflect(TypeBuilder<MagicBox>& t) {
    t.Field("platform", &MagicBox::platform).Field("winLabel", &MagicBox::winLabel).Field("looseLabel", &MagicBox::looseLabel);
    t.Message("AnimateBox", &MagicBox::AnimateBox);
    t.Message("DisplayScore", &MagicBox::DisplayScore);
}

OVERTAKE_REGISTER_COMPONENT(MagicBox)
