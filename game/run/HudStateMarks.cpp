/*
 * Swaps two HUD captions between normal and marked wording for low energy and excess speed. Start
 * finds the labels and keeps their wording. Update reads both states back from the HUD's bars and
 * lets Show write the result.
 */
#include "game/run/HudStateMarks.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Slider.h"
#include "game/run/EnergyWatch.h"
#include "game/run/MenuHandlerGameplay.h"

using namespace engine;

void HudStateMarks::Reflect(TypeBuilder<HudStateMarks>&) {}

OVERTAKE_REGISTER_COMPONENT(HudStateMarks)

namespace {
Text* TextAt(const SceneObject* root, const std::string& path) {
    if (!root) return nullptr;
    Transform* t = root->transform().Find(path);
    return t ? t->sceneObject().GetComponent<Text>() : nullptr;
}
}  // namespace

void HudStateMarks::Start() {
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (!hud) return;
    if (hud->totalEnergyBar) energyLabel_ = TextAt(&hud->totalEnergyBar->sceneObject(), "Label");
    speedCaption_ = TextAt(hud->gameplayCanvas.Get(), "SpeedObj/Caption");
    // Taken before Update can mark anything, so this is the wording Show goes back to.
    if (energyLabel_) energyNormal_ = energyLabel_->text;
    if (speedCaption_) speedNormal_ = speedCaption_->text;
}

// A label that was not found stays null and is skipped here, so the HUD may lack either one.
void HudStateMarks::Show(Text* text, const std::string& normal, const std::string& marked, bool on) {
    if (!text) return;
    const std::string& wanted = on ? marked : normal;
    if (text->text != wanted) text->SetText(wanted);
}

void HudStateMarks::Update() {
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (!hud) return;
    // The bar runs 0..1: 0.06 becomes 6, below 7, and counts as low, while 0.08 does not.
    const bool low = hud->totalEnergyBar &&
                     hud->totalEnergyBar->value() * EnergyWatch::FullEnergy < EnergyWatch::LowBatteryEnergy;
    Show(energyLabel_.Get(), energyNormal_, LowEnergyCaption, low);
    const bool over = hud->overSpeedBar && hud->overSpeedBar->GetBool("BarEnabled");
    Show(speedCaption_.Get(), speedNormal_, OverSpeedCaption, over);
}
