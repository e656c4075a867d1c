/*
 * Drives one run from spawn to results through the frame tick and named sequences that share
 * totalEnergy, speed, overSpeedCoins and gameover. The frame tick drains energy and grows the
 * bonus from the speed the slower display tick last sampled; the display tick banks that bonus
 * when the speed drops. The battery watch warns once and ends until a refill starts it again.
 * EndRun, or a direct start of GameOver, finishes the run: that sequence sets gameover, which
 * stops the frame tick and lets the display tick leave.
 */
#include "game/run/PlayerHandler.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/setup/AdRequests.h"
#include "game/run/CanvasElements.h"
#include "game/run/DisplayTotal.h"
#include "game/run/HighwayHandler.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/Soundtracks.h"
#include "game/setup/GameRules.h"
#include "game/setup/GameScene.h"
#include "game/setup/VehicleController.h"

#include <cmath>
#include <cstdio>

using namespace engine;

namespace {

using GameType = GameScene::GameType;

/// "as a whole number with no decimals" (rounded).
std::string WholeNumberText(float v) {
    // snprintf cuts text that does not fit, so a huge value cannot overrun the array. A bonus of
    // 12.7 reads "13" here, while banking truncates it to 12.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(v));
    return buffer;
}

}  // namespace

SceneObject& PlayerHandler::Vehicle() const { return player ? *player.Get() : sceneObject(); }

// [SECTION] creation

void PlayerHandler::Awake() {
    takenPointsLabel = Resources::Load("Taken Points");

    World& world = *sceneObject().world();
    player = world.FindWithTag("Player");
    playerRigid = player ? player->GetComponent<RigidBody>() : nullptr;
    // Overwrites any value from scene data, and does so before the battery watch starts, so a
    // stored energy below 7 cannot raise the warning.
    totalEnergy = 100.0f;
    introCam = world.Find("Intro Camera");

    StartSequence("CheckBattery");
    StartSequence("DelayedDisplay");

    // The vehicle's own lights never show a flare, whatever the "LensFlares" option says.
    for (Light* light : Vehicle().GetComponentsInChildren<Light>()) light->flare = nullptr;

    if (GameScene::CurrentGameType() == GameType::highwayMode) {
        playerCarController = player ? player->GetComponent<VehicleController>() : nullptr;
        // Near-miss set-up, in this order.
        CreateNearMissSoundEffect();
        HighwayHandler* highway = HighwayHandler::Instance();
        // The list is also a scene data field, so clips already in it would otherwise mix with the
        // highway's own.
        nearMissClips.clear();
        if (highway)
            for (const auto& clip : highway->nearMissClips) nearMissClips.push_back(clip);
        CanvasElements* anchor = world.FindObjectOfType<CanvasElements>();
        canvas = anchor ? &anchor->sceneObject() : nullptr;
        trafficCarsLayer = highway ? highway->trafficCarsLayer : 0;
    }
}

// [SECTION] frame tick

void PlayerHandler::Update() {
    // From here on energy and bonus stay frozen, so GameOver still finds the final overSpeedCoins
    // after its waits.
    if (gameover) return;

    UpdateEnergy();

    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (hud && hud->totalPointsLabel) {
        std::string points = std::to_string(totalCoins);
        if (hud->totalPointsLabel->text != points) hud->totalPointsLabel->SetText(points);
    }

    const GameType gameType = GameScene::CurrentGameType();
    // The speed is the display tick's sample, up to about 0.14 s of game time old. Sampling it
    // here instead could reset the bonus before DelayedDisplay has banked it. Three seconds above
    // 50 earn 30 coins; exactly 50 earns none and ends the spell.
    if (gameType != GameType::arenaMode && speed > OverSpeedThreshold)
        overSpeedCoins += Time::deltaTime() * OverSpeedRate;
    else
        overSpeedCoins = 0.0f;

    if (gameType == GameType::highwayMode) {
        if (player) {
            if (playerCarController && playerCarController->canControl) CheckNearMiss();
        } else if (SceneObject* replacement = sceneObject().world()->FindWithTag("Player")) {
            playerCarController = replacement->GetComponent<VehicleController>();
        }
    }
}

void PlayerHandler::UpdateEnergy() {
    const float dt = Time::deltaTime();
    float drain = 0.0f;
    // At 7 or below speed no longer matters, and the last 7 units last 17.5 s of game time. Above
    // 7 a velocity of 24 costs 2 units per second and a standing car loses nothing.
    if (totalEnergy <= LowBatteryEnergy)
        drain = dt / SlowDrainSeconds;
    else if (playerRigid)
        drain = dt * (playerRigid->velocity().Magnitude() / SpeedDrainDivisor);
    // This also trims refills, which add without a limit: 30 left plus 100 from an ad becomes 100
    // here. The lower bound makes an empty battery exactly 0.
    totalEnergy = Mathf::Clamp(totalEnergy - drain, 0.0f, 100.0f);

    if (totalEnergy <= 0.0f) {
        engine::SendMessage(Vehicle(), "DisableController", {}, Require::Receiver);
        EndRun({RunListener::EndCause::energyEmpty, {}});
    }
}

// [SECTION] battery watch and display tick

Sequence PlayerHandler::CheckBattery() {
    while (true) {
        // Strictly below, unlike the slow drain: at exactly 7.0 the drain is already slow but the
        // warning waits for the next drop.
        if (totalEnergy < LowBatteryEnergy) {
            engine::SendMessage(Vehicle(), "EnableLowBattery", {}, Require::None);
            if (MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance()) SoundEffects(hud->lowBatterySFX.Get());
            // Every watch of this component ends here, so the warning is given once per drop.
            StopSequence("CheckBattery");
            co_return;
        }
        co_await NextFrame();
    }
}

Sequence PlayerHandler::DelayedDisplay() {
    co_await WaitForSeconds(DisplayInterval);
    while (true) {
        MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
        if (hud && hud->totalEnergyBar) hud->totalEnergyBar->SetValue(Mathf::Clamp01(totalEnergy / 100.0f));
        if (playerRigid) speed = GameRules::SpeedValue(playerRigid->velocity());

        Animator* bar = hud ? hud->overSpeedBar.Get() : nullptr;
        if (bar && speed > OverSpeedThreshold) {
            if (Text* text = bar->GetComponentInChildren<Text>()) text->SetText(WholeNumberText(overSpeedCoins));
            if (bar->isActiveAndEnabled()) bar->SetBool("BarEnabled", true);
        } else if (bar) {
            // The spell of over-speed is over: bank its whole coins. The next frame tick, which
            // sees this speed too, resets the bonus, so later ticks bank 0.
            totalCoins = Mathf::AddClamped(totalCoins, Mathf::TruncToIntClamped(overSpeedCoins));
            if (bar->isActiveAndEnabled()) bar->SetBool("BarEnabled", false);
        }

        // Tested after the refresh, so the bar still receives the final energy, for example 0 when
        // the battery ran out.
        if (gameover) co_return;
        co_await WaitForSeconds(DisplayInterval);
    }
}

// [SECTION] refills and sounds

void PlayerHandler::IncreaseEnergyOnRewardedAdd() {
    totalEnergy += 100.0f;
    FinishRefill();
}

void PlayerHandler::FinishRefill() {
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (hud) SoundEffects(hud->batterySFX.Get());
    // A low-battery sound object that still exists means the warning is still sounding.
    if (hud && hud->lowBatterySFX) {
        World& world = *sceneObject().world();
        // The lookup relies on SoundEffects naming each sound object after its clip. Changing that
        // naming would leave the warning playing and the engine sound not restarted.
        if (SceneObject* warning = world.Find(hud->lowBatterySFX->name())) {
            if (VehicleController* controller = Vehicle().GetComponent<VehicleController>())
                controller->StartEngineSound();
            world.Destroy(warning);
        }
    }
    engine::SendMessage(Vehicle(), "DisableLowBattery", {}, Require::None);
    // The watch ends itself after a warning, so a refill has to start a new one. A refill taken
    // before any warning leaves the earlier watch running beside it; CheckBattery's stop by name
    // ends them together.
    StartSequence("CheckBattery");
}

void PlayerHandler::SoundEffects(AudioClip* sfxClip) {
    // Callers pass HUD clips without testing them, so an unset clip simply makes no sound.
    if (!sfxClip) return;
    World& world = *sceneObject().world();
    SceneObject* sound = world.CreateObject(sfxClip->name(), &Vehicle().transform());
    sound->transform().SetLocalPosition(Vector3::Zero());
    AudioSource* source = sound->AddComponent<AudioSource>();
    source->playOnAwake = false;  // re-enabled after a pause, it must not start over
    source->spatialBlend = 0.0f;
    source->volume = 0.25f;
    source->clip = sfxClip;
    source->Play();
    world.Destroy(sound, GameRules::WaitForRealSeconds(sfxClip->length()));
}

// [SECTION] end of the run

long long PlayerHandler::RunCoinsWithBonus() const {
    // Widened before the addition, so the sum itself cannot overflow; callers clamp it to an int
    // when they store or show it.
    return static_cast<long long>(totalCoins) + Mathf::TruncToIntClamped(overSpeedCoins);
}

void PlayerHandler::EndRun(RunListener::RunEnd end) {
    // GameOver may be requested more than once before it sets gameover, so a later cause, such as
    // a crash after the battery ran out, does not replace the first.
    if (!gameover && !endOfRun_) endOfRun_ = std::move(end);
    StartSequence("GameOver", Value(false));
}

Sequence PlayerHandler::GameOver(bool win) {
    // 1. The run has already ended: a second start does nothing.
    if (gameover) {
        co_await NextFrame();
        co_return;
    }

    // 2. The balance as it stands now, and the sources playing now.
    gameover = true;
    // A start that bypasses EndRun, as the magic box does, has no recorded cause, so the win
    // argument supplies it.
    const RunListener::RunEnd end =
        endOfRun_ ? *endOfRun_ : RunListener::RunEnd{win ? RunListener::EndCause::win : RunListener::EndCause::other, {}};
    RunListener::TellAll(*sceneObject().world(), [&](RunListener& l) { l.OnRunEnded(end); });
    // Nothing else may change the stored balance during the following wait, because step 3 writes
    // this value back with the run's coins added.
    const int currentCoins = SettingsStore::Main().GetInt("PlayerCoins");
    std::vector<Ref<AudioSource>> allSources;
    for (AudioSource* s : sceneObject().world()->FindObjectsOfType<AudioSource>()) allSources.emplace_back(s);
    co_await WaitForSeconds(0.25f);

    // 3. Bank: the balance read at the start plus the run's coins and the unbanked bonus
    //    (truncated on its own), summed in 64 bits and saturated at the top of the stored int.
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (hud && hud->gameplayCanvas) hud->gameplayCanvas->SetActive(false);
    // A balance of 500 with 120 run coins and a bonus of 30.9 is stored as 650.
    SettingsStore::Main().SetInt("PlayerCoins", Mathf::AddClamped(currentCoins, RunCoinsWithBonus()));
    engine::SendMessage(Vehicle(), "DisableController", {}, Require::Receiver);
    if (introCam) {
        if (Animator* animator = introCam->GetComponent<Animator>()) {
            animator->SetEnabled(true);
            animator->Play("Anim_Camera_Arena_Coins");
        }
    }
    co_await WaitForSeconds(3.0f);

    // 4. Results of a lost run (a win shows the magic box's figure instead).
    hud = MenuHandlerGameplay::Instance();
    if (!win && hud && hud->gameoverCanvas) {
        hud->gameoverCanvas->SetActive(true);
        if (DisplayTotal* total = hud->gameoverCanvas->GetComponentInChildren<DisplayTotal>())
            total->Display(Mathf::ClampToInt(RunCoinsWithBonus()));
        RunListener::TellAll(*sceneObject().world(), [](RunListener& l) { l.OnResultsShown(); });
    }

    // 5-6. Freeze the game; every source but the music falls silent.
    Time::SetTimeScale(0.0f);
    // The list dates from before 3.25 s of waits, and short sounds may have been destroyed since,
    // hence the null test.
    for (auto& source : allSources)
        if (source && !source->GetComponent<Soundtracks>()) source->SetEnabled(false);

    // 7.
    AdRequests::Request({"ShowAllInterstitialAds", "ShowAllBannerAds", "ShowCustomBannerNetA"});
}

void PlayerHandler::Reflect(TypeBuilder<PlayerHandler>& t) {
    t.Field("totalCoins", &PlayerHandler::totalCoins);
    t.Field("totalEnergy", &PlayerHandler::totalEnergy);
    t.Field("overSpeedCoins", &PlayerHandler::overSpeedCoins);
    t.Field("gameover", &PlayerHandler::gameover);
    t.Field("takenPointsLabel", &PlayerHandler::takenPointsLabel);
    t.Field("trafficCarsLayer", &PlayerHandler::trafficCarsLayer);
    t.Field("nearMisses", &PlayerHandler::nearMisses);
    t.Field("combo", &PlayerHandler::combo);
    t.Field("comboTime", &PlayerHandler::comboTime);
    t.Field("nearMissClips", &PlayerHandler::nearMissClips);
    t.Message("IncreaseEnergyOnRewardedAdd", &PlayerHandler::IncreaseEnergyOnRewardedAdd);
    // StartSequence and StopSequence look sequences up by these strings, so a rename must cover
    // both places.
    t.Sequence("CheckBattery", &PlayerHandler::CheckBattery);
    t.Sequence("DelayedDisplay", &PlayerHandler::DelayedDisplay);
    t.Sequence("GameOver", &PlayerHandler::GameOver);
    t.Sequence("GameWin", &PlayerHandler::GameWin);
}

OVERTAKE_REGISTER_COMPONENT(PlayerHandler)
