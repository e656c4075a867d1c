/*
 * Plays the arena win as a coroutine and turns a random draw into coins through a banded table.
 * The sequence holds the car kinematic while the box animates, then frees it and cycles its
 * object. The draw shares no state with the sequence.
 */
#include "game/run/ArenaWin.h"

#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "game/run/RunVehicle.h"
#include "game/setup/MessageNames.h"
#include "game/setup/Tags.h"

#include <iterator>

using namespace engine;

namespace {

struct Bonus {
    int upTo;  ///< highest luckyNumber of the band
    int coins;
};
// Ordered by rising limit because the first match wins: 70 passes over 39 and 69 and stops at 84,
// giving 5000.
constexpr Bonus kBonusTable[] = {{39, 1000}, {69, 2500}, {84, 5000}, {91, 7500}, {96, 10000}, {99, 20000}};

}  // namespace

int ArenaWin::MagicBoxBonus(int number) {
    for (const Bonus& band : kBonusTable)
        if (number <= band.upTo) return band.coins;
    return kBonusTable[std::size(kBonusTable) - 1].coins;
}

int ArenaWin::DrawBonus() {
    luckyNumber_ = Random::Range(0, 100);
    return MagicBoxBonus(luckyNumber_);
}

Sequence ArenaWin::Show() {
    // 1. The box is the scene's object tagged "MagicBox" (it carries the MagicBox component).
    SceneObject* box = vehicle_.world().FindWithTag(Tag::MagicBox);
    if (introCam_) introCam_->SetActive(true);
    if (box) engine::SendMessage(*box, MessageName::AnimateBox, {}, Require::Receiver);
    if (RigidBody* body = vehicle_.Body()) body->isKinematic = true;
    if (introCam_)
        if (Animator* animator = introCam_->GetComponent<Animator>()) {
            animator->SetEnabled(true);
            animator->Play("Anim_Camera_Arena_Win");
        }
    co_await WaitForSeconds(ShowSeconds);

    // 2. The car is free again.
    if (RigidBody* body = vehicle_.Body()) body->isKinematic = false;
    SceneObject& vehicle = vehicle_.Object();
    if (introCam_) introCam_->SetActive(false);
    // The body is released and the camera hidden before this, since switching the object off ends
    // the run's sequences.
    vehicle.SetActive(false);
    vehicle.SetActive(true);
    co_await NextFrame();
}
