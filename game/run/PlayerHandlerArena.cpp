// PlayerHandler, the duties only the arena uses: the win sequence that "GameWin" starts when
// the last AI car is out, and the magic-box pickup that pays the lucky bonus and ends the run
// as a win.

#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/PlayerHandler.h"

using namespace engine;

namespace {

struct Bonus {
    int upTo;  ///< highest luckyNumber of the band
    int coins;
};
constexpr Bonus kBonusTable[] = {{39, 1000}, {69, 2500}, {84, 5000}, {91, 7500}, {96, 10000}, {99, 20000}};

}  // namespace

int PlayerHandler::MagicBoxBonus(int number) {
    for (const Bonus& band : kBonusTable)
        if (number <= band.upTo) return band.coins;
    return kBonusTable[std::size(kBonusTable) - 1].coins;
}

Sequence PlayerHandler::GameWin() {
    // 1. The intro camera shows the box's platform rising while the car is held in place. The
    // box is the scene's object tagged "MagicBox" (it carries the MagicBox component).
    SceneObject* box = sceneObject().world()->FindWithTag("MagicBox");
    if (introCam) introCam->SetActive(true);
    if (box) engine::SendMessage(*box, "AnimateBox", {}, Require::Receiver);
    if (playerRigid) playerRigid->isKinematic = true;
    if (introCam)
        if (Animator* animator = introCam->GetComponent<Animator>()) {
            animator->SetEnabled(true);
            animator->Play("Anim_Camera_Arena_Win");
        }
    co_await WaitForSeconds(3.5f);

    // 2. The car is free again. Switching the vehicle off and on ends every sequence of this
    // component (this one included, after this step); they are not restarted.
    if (playerRigid) playerRigid->isKinematic = false;
    SceneObject& vehicle = Vehicle();
    if (introCam) introCam->SetActive(false);
    vehicle.SetActive(false);
    vehicle.SetActive(true);
    co_await NextFrame();
}

void PlayerHandler::CollectMagicBox(SceneObject& box) {
    luckyNumber = Random::Range(0, 100);
    totalCoins += MagicBoxBonus(luckyNumber);
    if (MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance()) SoundEffects(hud->coinsSFX.Get());
    engine::SendMessage(box, "DisplayScore", Value(totalCoins), Require::Receiver);  // the box's MagicBox
    box.SetActive(false);
    StartSequence("GameOver", Value(true));
}
