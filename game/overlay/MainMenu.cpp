/*
 * Draws the title screen and handles its presses in the same OnGUI pass, since each GUI::Button
 * call both draws and returns the press. The sound flag picks the toggle's look, gates the click
 * sound and decides whether ToggleSound plays or pauses the audio source.
 */
#include "game/overlay/MainMenu.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/GUI.h"
#include "game/overlay/ReferenceScaledGui.h"

using namespace engine;

void MainMenu::Awake() { Time::SetTargetFrameRate(60); }

void MainMenu::OnGUI() {
    // Tested before the scale is set up, so quitting leaves the GUI matrix untouched.
    if (Input::GetKey(KeyCode::Escape)) {  // the phone's back key
        Application::Quit();
        return;
    }
    ReferenceScaledGui gui(originalWid, originalHeig);
    scale = gui.scale();
    const float W = originalWid, H = originalHeig;
    GUI::DrawTexture({0, 0, W, H}, BGtexture.Get());
    GUI::DrawTexture({W - 1779, H - 1475, 1536, 330}, titletexture.Get());
    if (GUI::Button({W - 721, H - 640, 452, 238}, "", plybtnstyle)) SceneManager::LoadScene(1);
    // The button call must stay first in the condition: with sound tested before it,
    // short-circuiting would leave the button undrawn while muted.
    if (GUI::Button({W - 910, H - 317, 831, 238}, "", MoreGamebtnstyle) && sound && Buttonclicksound)
        if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(Buttonclicksound.Get());
    // The style is chosen before the toggle runs, so the new look appears from the next pass.
    if (GUI::Button({140, H - 300, 192, 216}, "", sound ? SoundBtnstyle : SoundBtnstyle2)) ToggleSound();
}

void MainMenu::ToggleSound() {
    // Flips even without an audio source, so the button's look and the click gate still follow it.
    sound = !sound;
    auto* source = GetComponent<AudioSource>();
    if (!source) return;
    if (sound) source->Play();
    else source->Pause();
}

void MainMenu::Reflect(TypeBuilder<MainMenu>& t) {
    t.Field("BGtexture", &MainMenu::BGtexture);
    t.Field("titletexture", &MainMenu::titletexture);
    t.Field("plybtnstyle", &MainMenu::plybtnstyle);
    t.Field("MoreGamebtnstyle", &MainMenu::MoreGamebtnstyle);
    t.Field("SoundBtnstyle", &MainMenu::SoundBtnstyle);
    t.Field("SoundBtnstyle2", &MainMenu::SoundBtnstyle2);
    t.Field("Buttonclicksound", &MainMenu::Buttonclicksound);
    t.Field("sound", &MainMenu::sound);
    t.Field("originalWid", &MainMenu::originalWid);
    t.Field("originalHeig", &MainMenu::originalHeig);
}

OVERTAKE_REGISTER_COMPONENT(MainMenu)
