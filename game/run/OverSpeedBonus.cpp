#include "game/run/OverSpeedBonus.h"

#include "engine/core/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/setup/GameRules.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

/// "as a whole number with no decimals" (rounded).
std::string WholeNumberText(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(v));
    return buffer;
}

}  // namespace

void OverSpeedBonus::Grow(float dt, bool counting) {
    if (counting && speed_ > Threshold)
        bonus_ += dt * Rate;
    else
        bonus_ = 0.0f;
}

void OverSpeedBonus::Sample(const RigidBody* body) {
    if (body) speed_ = GameRules::SpeedValue(body->velocity());
}

void OverSpeedBonus::ShowOrBank(MenuHandlerGameplay* hud) {
    Animator* bar = hud ? hud->overSpeedBar.Get() : nullptr;
    if (!bar) return;
    if (speed_ > Threshold) {
        if (Text* text = bar->GetComponentInChildren<Text>()) text->SetText(WholeNumberText(bonus_));
        if (bar->isActiveAndEnabled()) bar->SetBool("BarEnabled", true);
    } else {
        // Banked once: the bonus is emptied here, not only by the next frame tick, because
        // after the end of a run no frame tick comes and the end would bank it again.
        coins_ = Mathf::AddClamped(coins_, Mathf::TruncToIntClamped(bonus_));
        bonus_ = 0.0f;
        if (bar->isActiveAndEnabled()) bar->SetBool("BarEnabled", false);
    }
}
