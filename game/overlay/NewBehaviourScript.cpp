/*
 * Draws one button in scaled reference units and opens rateURL when it is pressed; look, link and
 * reference size are reflected settings.
 */
#include "game/overlay/NewBehaviourScript.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Platform.h"
#include "engine/ui/GUI.h"
#include "game/overlay/ReferenceScaledGui.h"

using namespace engine;

void NewBehaviourScript::OnGUI() {
    // Must stay alive until the button is drawn, as its destructor puts the previous matrix back.
    ReferenceScaledGui gui(originalWidth, originalHeight);
    scale = gui.scale();
    if (GUI::Button({825, 809, 390, 145}, "", rateus)) Platform::OpenURL(rateURL);
}

void NewBehaviourScript::Reflect(TypeBuilder<NewBehaviourScript>& t) {
    t.Field("rateus", &NewBehaviourScript::rateus);
    t.Field("originalWidth", &NewBehaviourScript::originalWidth);
    t.Field("originalHeight", &NewBehaviourScript::originalHeight);
    t.Field("rateURL", &NewBehaviourScript::rateURL);
}

OVERTAKE_REGISTER_COMPONENT(NewBehaviourScript)
