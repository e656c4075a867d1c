/*
 * Hides its own object when the click message arrives; nothing here shows it again.
 */
#include "game/arena/ButtonSkip.h"

#include "engine/data/Reflect.h"

void ButtonSkip::OnClick() { sceneObject().SetActive(false); }

void ButtonSkip::Reflect(engine::TypeBuilder<ButtonSkip>& t) { t.Message("OnClick", &ButtonSkip::OnClick); }

OVERTAKE_REGISTER_COMPONENT(ButtonSkip)
