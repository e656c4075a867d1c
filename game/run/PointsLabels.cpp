/*
 * Puts a copy of the label template into the world, hangs it under the gameplay canvas and writes
 * the points on it. Both public calls check the template and the canvas first, because Spawn
 * dereferences the template unchecked.
 */
#include "game/run/PointsLabels.h"

#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/run/MenuHandlerGameplay.h"
#include "game/run/RunVehicle.h"

#include <string>

using namespace engine;

void PointsLabels::ShowOverHud(int points) const {
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (!label_ || !hud || !hud->gameplayCanvas) return;
    Transform& parent = hud->gameplayCanvas->transform();
    Spawn(parent, parent, points);
}

void PointsLabels::ShowAt(const Transform* anchor, int points, const char* caption) const {
    MenuHandlerGameplay* hud = MenuHandlerGameplay::Instance();
    if (label_ && anchor && hud && hud->gameplayCanvas) Spawn(*anchor, hud->gameplayCanvas->transform(), points, caption);
}

void PointsLabels::Spawn(const Transform& at, Transform& parent, int points, const char* caption) const {
    SceneObject* label = vehicle_.world().Instantiate(*label_, at.position(), Quaternion::Identity());
    label->transform().SetParent(&parent, true);
    // With 100 points and the caption "COMBO" the text is "COMBO", a line break and "+100";
    // without a caption it is "100", with no plus sign.
    const std::string shown = caption ? std::string(caption) + "\n+" + std::to_string(points) : std::to_string(points);
    if (Text* text = label->GetComponentInChildren<Text>()) text->SetText(shown);
}
