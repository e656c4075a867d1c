#pragma once
// AdsControl: the promotion block of the first scene, drawn with the immediate-mode GUI in
// front of the other GUI (depth -1) while the active scene is build index 0: a background
// and two promotion buttons that open the store pages of our other games (settings, opened
// through the platform's web-link opener only).
//
// One instance lives for the whole run of the app: the first one keeps itself across scene
// loads, and a later copy (the first scene loaded again) destroys its object on creation.
// At start it makes sure "userrated" exists in the settings store (0 when missing).

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

class AdsControl : public engine::Component {
    OVERTAKE_COMPONENT(AdsControl)
public:
    static inline AdsControl* _instance = nullptr;
    /// The live instance, or nullptr.
    static AdsControl* Instance() { return _instance; }

    engine::GUIStyle p1, p2;              ///< the two promotion buttons (settings)
    float originalWid = 2048.0f;          ///< reference resolution (settings)
    float originalHeig = 1536.0f;
    engine::Ref<engine::Sprite> BGtexture;  ///< background of the block (setting)
    std::string promotionLink1;           ///< store page opened by the first button (setting)
    std::string promotionLink2;           ///< ... and by the second (setting)
    std::string heading;                  ///< drawn left of the buttons (setting)
    engine::GUIStyle headingStyle;        ///< its look (setting)
    std::string promotionName1, promotionName2;  ///< the games' names, over their buttons (settings)
    engine::GUIStyle nameStyle;                  ///< their look (setting)
    /// Dialogs the block gives way to: while one is up nothing of the block is drawn or pressed,
    /// since the immediate-mode GUI would draw over them (setting).
    std::vector<engine::Ref<engine::SceneObject>> dialogs;

    // Written at start; nothing else reads them.
    bool adavaialble = false, gameover = false, userrated = false, usershared = false, showtext = false;
    bool showoffer2 = false;

    /// Does nothing: the block has no ad of its own to show.
    void showAds() {}

    engine::Vector3 currentScale() const { return scale; }

    void Awake() override;
    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    engine::Vector3 scale{1, 1, 1};  ///< the GUI scale of the last pass
};
