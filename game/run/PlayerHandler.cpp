/*
 * Drives one run of the vehicle: coins, energy, the over-speed bonus, pickups, crashes and the
 * end. The counters live here and helper objects work on them. Update drains the energy and grows
 * the bonus every frame, while the DelayedDisplay sequence samples the speed and writes the bars
 * once per DisplayInterval. Update and the physics callbacks end a lost run through EndRun, and
 * the magic box starts the same GameOver sequence as a win. Once gameover is set, Update and
 * trigger entries do nothing more.
 */
#include "game/run/PlayerHandler.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/setup/GameScene.h"
#include "game/setup/HapticFeedback.h"
#include "game/setup/MessageNames.h"
#include "game/setup/VehicleController.h"

using namespace engine;

namespace {

using GameType = GameScene::GameType;

}  // namespace

// [SECTION] creation and frame tick

void PlayerHandler::Awake() {
    takenPointsLabel = Resources::Load("Taken Points");
    // Comes before the light loop and the highway set-up, which both work on the vehicle found
    // here.
    vehicle_.Find(sceneObject());
    // Set to full before the two sequences start, so the battery watch does not begin on an older
    // value.
    totalEnergy = EnergyWatch::FullEnergy;
    introCam = sceneObject().world()->Find("Intro Camera");

    StartSequence(MessageName::CheckBattery);
    StartSequence(MessageName::DelayedDisplay);

    // The vehicle's own lights never show a flare, whatever the "LensFlares" option says.
    for (Light* light : vehicle_.Object().GetComponentsInChildren<Light>()) light->flare = nullptr;

    if (GameScene::CurrentGameType() == GameType::highwayMode) {
        // Update calls Check under the same mode test, so the sensors have been set up whenever
        // they are used.
        vehicle_.FindController();
        nearMiss_.Setup();
    }
}

void PlayerHandler::Update() {
    if (gameover) return;

    // True means the energy has run out. The rest of this tick still runs after EndRun, so the
    // coins label is brought up to date.
    if (energy_.Drain(Time::deltaTime(), vehicle_.Body())) {
        engine::SendMessage(vehicle_.Object(), MessageName::DisableController, {}, Require::Receiver);
        EndRun({RunListener::EndCause::energyEmpty, {}});
    }
    ShowCoins();

    const GameType gameType = GameScene::CurrentGameType();
    // In arena mode counting is false, so the bonus is reset to 0 every frame. Elsewhere 2.5 s
    // above the threshold adds 25 coins, judged by the speed last sampled in DelayedDisplay.
    overSpeed_.Grow(Time::deltaTime(), gameType != GameType::arenaMode);

    if (gameType == GameType::highwayMode) {
        if (vehicle_.Player()) {
            VehicleController* controller = vehicle_.Controller();
            // While control is off Check is not called, so the sensors keep the names they
            // remember.
            if (controller && controller->canControl) nearMiss_.Check();
        } else {
            vehicle_.FollowReplacement();
        }
    }
}

void PlayerHandler::ShowCoins() {
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (!hud || !hud->totalPointsLabel) return;
    std::string points = std::to_string(totalCoins);
    if (hud->totalPointsLabel->text != points) hud->totalPointsLabel->SetText(points);
}

// [SECTION] battery watch, display tick and refills

Sequence PlayerHandler::CheckBattery() { return energy_.WatchForLow([this] { WarnLowBattery(); }); }

void PlayerHandler::WarnLowBattery() {
    engine::SendMessage(vehicle_.Object(), MessageName::EnableLowBattery, {}, Require::None);
    if (MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance()) sounds_.Play(hud->lowBatterySFX.Get());
    // Ends the watch after one warning; FinishRefill starts it again.
    StopSequence(MessageName::CheckBattery);
}

Sequence PlayerHandler::DelayedDisplay() {
    co_await WaitForSeconds(DisplayInterval);
    while (true) {
        MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
        energy_.ShowBar(hud);
        overSpeed_.Sample(vehicle_.Body());
        // Needs the sample just taken: at or below the threshold the bonus is banked into the
        // run's coins, otherwise it goes on the bar.
        overSpeed_.ShowOrBank(hud);
        // Tested after the display, so a run that ended during the wait still gets one last update
        // of the bars.
        if (gameover) co_return;
        co_await WaitForSeconds(DisplayInterval);
    }
}

void PlayerHandler::IncreaseEnergyOnRewardedAdd() {
    energy_.Refill(EnergyWatch::RewardedEnergy);
    FinishRefill();
}

// Both refills, the rewarded one and the battery, come here after the energy has gone up, so a
// restarted watch looks at the new value.
void PlayerHandler::FinishRefill() {
    if (MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance()) sounds_.Play(hud->batterySFX.Get());
    EnergyWatch::SilenceWarning(vehicle_);
    engine::SendMessage(vehicle_.Object(), MessageName::DisableLowBattery, {}, Require::None);
    // One watch at a time: a refill while the energy is up keeps the running one.
    if (!IsSequenceRunning(MessageName::CheckBattery)) StartSequence(MessageName::CheckBattery);
}

// [SECTION] pickups and crashes

void PlayerHandler::OnTriggerEnter(Collider& other) {
    if (gameover) return;
    switch (pickups_.Enter(other.sceneObject())) {
        case PickupCollector::Touch::battery:
            energy_.Refill(EnergyWatch::BatteryEnergy);  // the next frame tick clamps it to 100
            FinishRefill();
            break;
        case PickupCollector::Touch::magicBox: CollectMagicBox(other.sceneObject()); break;
        case PickupCollector::Touch::deadZone:
            // The car keeps control until the end sequence disables it 0.25 s later.
            EndRun({RunListener::EndCause::deadZone, {}});
            break;
        case PickupCollector::Touch::coins:
        case PickupCollector::Touch::nothing: break;
    }
}

void PlayerHandler::OnCollisionEnter(const Collision& collision) {
    if (GameScene::CurrentGameType() != GameType::highwayMode) return;
    // Deliberately no gameover test: every later hard hit sends "Crashed" again, and the end
    // sequence started again does nothing.
    if (std::optional<std::string> car = PickupCollector::CrashedInto(collision)) {
        EndRun({RunListener::EndCause::crash, std::move(*car)});
        HapticFeedback::Crash();
        engine::SendMessage(vehicle_.Object(), MessageName::Crashed, {}, Require::Receiver);
    }
}

// [SECTION] arena and the end of the run

void PlayerHandler::CollectMagicBox(SceneObject& box) {
    totalCoins += arena_.DrawBonus();
    if (MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance()) sounds_.Play(hud->coinsSFX.Get());
    // Sent after the bonus is added, so the box gets the new total, and before the box is switched
    // off.
    engine::SendMessage(box, MessageName::DisplayScore, Value(totalCoins), Require::Receiver);  // the box's MagicBox
    box.SetActive(false);
    StartSequence(MessageName::GameOver, Value(true));
}

Sequence PlayerHandler::GameWin() { return arena_.Show(); }

void PlayerHandler::EndRun(RunListener::RunEnd end) {
    // The cause is noted first, so ending_ has been told it by the time Play runs.
    ending_.Note(std::move(end));
    StartSequence(MessageName::GameOver, Value(false));
}

Sequence PlayerHandler::GameOver(bool win) { return ending_.Play(win); }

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
    t.Sequence("CheckBattery", &PlayerHandler::CheckBattery);
    t.Sequence("DelayedDisplay", &PlayerHandler::DelayedDisplay);
    t.Sequence("GameOver", &PlayerHandler::GameOver);
    t.Sequence("GameWin", &PlayerHandler::GameWin);
}

OVERTAKE_REGISTER_COMPONENT(PlayerHandler)
