#pragma once
// SavedQuality: the graphics quality level the player chose, kept in the settings store
// ("GraphicsQuality") so that the next launch starts at it instead of the default level.

class SavedQuality {
public:
    static constexpr int HighestLevel = 5;  ///< QualitySettings levels are 0..5

    /// Sets the quality level and stores it (the main menu's graphics buttons).
    static void Choose(int level);
    /// Applies the stored level, if the store holds one; true when it did (at launch).
    static bool Restore();
};
