#pragma once
// MainMenu: a title screen drawn with the immediate-mode GUI in the 2048 x 1536 reference
// layout (W x H below): background, title art, play (loads build index 1), more games (a click
// sound while the sound is on) and a sound toggle that pauses and plays this object's audio
// source. Holding the back key (Escape) quits the app; that pass draws nothing.
//
// With the default reference the title sits at (269, 61), play at (1327, 896), more games at
// (1138, 1219) and the sound button at (140, 1236).

#include "engine/audio/AudioClip.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/Sprite.h"

class MainMenu : public engine::Component {
    OVERTAKE_COMPONENT(MainMenu)
public:
    engine::Ref<engine::Sprite> BGtexture, titletexture;  ///< full-screen background, title art (settings)
    engine::GUIStyle plybtnstyle, MoreGamebtnstyle;       ///< play and more-games looks (settings)
    engine::GUIStyle SoundBtnstyle, SoundBtnstyle2;       ///< sound on / sound off looks (settings)
    engine::Ref<engine::AudioClip> Buttonclicksound;      ///< the more-games click (setting)
    bool sound = false;                                   ///< sound on; starts from the setting, never saved
    float originalWid = 2048.0f;                          ///< reference resolution (settings)
    float originalHeig = 1536.0f;

    engine::Vector3 currentScale() const { return scale; }

    void Awake() override;
    void OnGUI() override;

private:
    void ToggleSound();
    engine::Vector3 scale{1, 1, 1};  ///< the GUI scale of the last pass
};
