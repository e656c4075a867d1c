#pragma once
// HudStateMarks: with the player's colour-safe option (PlayerOptions::ColourSafeHud) the HUD's
// states read by their words and marks as well as their colours: the energy bar's caption
// says "LOW ENERGY !" below the low-battery level, the speed caption says "» OVER SPEED" while
// the over-speed bonus runs, and a near miss's floating points say "NEAR MISS" (NearMissSensors).
// The gameplay HUD adds it to itself when the option is on; it writes only those captions.

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class HudStateMarks : public engine::Component {
    OVERTAKE_COMPONENT(HudStateMarks)
public:
    static constexpr const char* LowEnergyCaption = "LOW ENERGY !";
    static constexpr const char* OverSpeedCaption = "\xC2\xBB OVER SPEED";  // "» OVER SPEED"
    static constexpr const char* NearMissCaption = "NEAR MISS";

    void Start() override;
    void Update() override;

private:
    static void Show(engine::Text* text, const std::string& normal, const std::string& marked, bool on);
    engine::Ref<engine::Text> energyLabel_, speedCaption_;  ///< (run-time state)
    std::string energyNormal_, speedNormal_;                ///< their captions as the HUD has them
};
