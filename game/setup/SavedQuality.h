#pragma once
// SavedQuality: the graphics quality level, kept in the settings store ("GraphicsQuality") so
// that the next launch starts at it, and whether the game picks it itself ("GraphicsAuto").
//
// The automatic level (engine::QualityGovernor over the menu's three levels, Low 0, Medium 3,
// High 5): a first launch has no stored level and is automatic; the main menu then measures
// the frames of its showroom from High down and keeps the highest level whose showroom leaves
// the room play needs (the highway costs more than the showroom), and during play the level steps down when the device stays overloaded (getting hot)
// and up after a long steady stretch. Each level it settles on is stored. A level chosen on a
// graphics button turns the automatic level off; the AUTO button turns it on again and
// measures anew.

#include <string>

class SavedQuality {
public:
    static constexpr int HighestLevel = 5;  ///< QualitySettings levels are 0..5

    /// Sets the quality level and stores it; the automatic level goes off (the graphics buttons).
    static void Choose(int level);
    /// Turns the automatic level on and measures again (the AUTO button).
    static void ChooseAuto();
    /// Applies the stored level, if the store holds one; true when it did (at launch).
    static bool Restore();
    /// The automatic level is on (a first launch, or chosen so).
    static bool IsAuto();
    /// Starts the automatic level's work for this scene: a measurement in the main menu when
    /// no level was settled yet, else the watch during play. Nothing when it is off.
    static void RunAuto(bool measureIfUnsettled);
    /// "Graphics: Medium (auto)", "Graphics: High", "Graphics: measuring (auto)".
    static std::string Describe();
    /// The menu's name of a level: "Low", "Medium", "High" (others by QualitySettings' name).
    static std::string LevelName(int level);
};
