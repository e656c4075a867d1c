/*
 * Writes a number into a text component, found on first use and then cached; without one, Display
 * does nothing.
 */
#include "game/run/DisplayTotal.h"

#include "engine/data/Reflect.h"

#include <string>

using namespace engine;

void DisplayTotal::Display(int totalCoins) {
    if (!label) label = GetComponent<Text>();
    if (!label) return;
    std::string text = std::to_string(totalCoins);
    if (label->text != text) label->SetText(text);
}

// Exposes Display as a message under that name.
void DisplayTotal::Reflect(TypeBuilder<DisplayTotal>& t) { t.Message("Display", &DisplayTotal::Display); }

OVERTAKE_REGISTER_COMPONENT(DisplayTotal)
