#include "game/run/RunEnding.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "game/run/DisplayTotal.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/RunVehicle.h"
#include "game/run/Soundtracks.h"
#include "game/setup/AdRequests.h"
#include "game/setup/MessageNames.h"
#include "game/setup/SavedKeys.h"

using namespace engine;

void RunEnding::Note(RunListener::RunEnd end) {
    if (!run_.gameover && !cause_) cause_ = std::move(end);
}

long long RunEnding::CoinsWithBonus() const {
    return static_cast<long long>(run_.coins) + Mathf::TruncToIntClamped(run_.overSpeedCoins);
}

Sequence RunEnding::Play(bool win) {
    // 1. The run has already ended: a second start does nothing.
    if (run_.gameover) {
        co_await NextFrame();
        co_return;
    }

    // 2. The balance as it stands now, and the sources playing now.
    run_.gameover = true;
    const RunListener::RunEnd end =
        cause_ ? *cause_ : RunListener::RunEnd{win ? RunListener::EndCause::win : RunListener::EndCause::other, {}};
    RunListener::TellAll(vehicle_.world(), [&](RunListener& l) { l.OnRunEnded(end); });
    const int currentCoins = SettingsStore::Main().GetInt(SavedKey::PlayerCoins);
    std::vector<Ref<AudioSource>> allSources;
    for (AudioSource* s : vehicle_.world().FindObjectsOfType<AudioSource>()) allSources.emplace_back(s);
    co_await WaitForSeconds(BankDelay);

    // 3. Bank: the balance read at the start plus the run's coins and the unbanked bonus
    //    (truncated on its own), summed in 64 bits and saturated at the top of the stored int.
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (hud && hud->gameplayCanvas) hud->gameplayCanvas->SetActive(false);
    SettingsStore::Main().SetInt(SavedKey::PlayerCoins, Mathf::AddClamped(currentCoins, CoinsWithBonus()));
    engine::SendMessage(vehicle_.Object(), MessageName::DisableController, {}, Require::Receiver);
    if (introCam_) {
        // The camera is off since the reveal (and again after the win's view of the box):
        // switched on, its coins move shows over the gameplay camera.
        introCam_->SetActive(true);
        if (Animator* animator = introCam_->GetComponent<Animator>()) {
            animator->SetEnabled(true);
            animator->Play("Anim_Camera_Arena_Coins");
        }
    }
    co_await WaitForSeconds(ResultsDelay);

    // 4. Results of a lost run (a win shows the magic box's figure instead).
    if (!win) ShowResults();

    // 5-6. Freeze the game and silence it.
    Time::SetTimeScale(0.0f);
    Silence(allSources);

    // 7.
    AdRequests::Request({MessageName::ShowAllInterstitialAds, MessageName::ShowAllBannerAds, MessageName::ShowCustomBannerNetA});
}

void RunEnding::ShowResults() {
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (!hud || !hud->gameoverCanvas) return;
    hud->gameoverCanvas->SetActive(true);
    if (DisplayTotal* total = hud->gameoverCanvas->GetComponentInChildren<DisplayTotal>())
        total->Display(Mathf::ClampToInt(CoinsWithBonus()));
    RunListener::TellAll(vehicle_.world(), [](RunListener& l) { l.OnResultsShown(); });
}

void RunEnding::Silence(const std::vector<Ref<AudioSource>>& sources) {
    for (const auto& source : sources)
        if (source && !source->GetComponent<Soundtracks>()) source->SetEnabled(false);
}
