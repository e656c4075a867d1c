/*
 * Asks SavedQuality for its description every frame and writes it to the label only when it
 * differs, so no one has to tell the label about a change.
 */
#include "game/frontend/GraphicsLevelLabel.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/setup/SavedQuality.h"

void GraphicsLevelLabel::Update() {
    const std::string shown = SavedQuality::Describe();
    if (engine::Text* label = GetComponentInChildren<engine::Text>(); label && label->text != shown) label->SetText(shown);
}

void GraphicsLevelLabel::Reflect(engine::TypeBuilder<GraphicsLevelLabel>&) {}

OVERTAKE_REGISTER_COMPONENT(GraphicsLevelLabel)
