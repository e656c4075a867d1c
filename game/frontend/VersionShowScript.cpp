/*
 * Puts the version from the scene data into this object's Text, so "1.2" shows as "V1.2".
 */
#include "game/frontend/VersionShowScript.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"

void VersionShowScript::Start() {
    if (engine::Text* text = GetComponent<engine::Text>()) text->SetText("V" + version);
}

void VersionShowScript::Reflect(engine::TypeBuilder<VersionShowScript>& t) { t.Field("version", &VersionShowScript::version); }

OVERTAKE_REGISTER_COMPONENT(VersionShowScript)
