#pragma once
// AIDifficulty: how hard the arena's opponents play — the three levels the front end offers
// and what each sets on an AI driver. The level is the saved "ArenaDifficulty" (0 easy,
// 1 normal, 2 hard; normal when absent, SavedState removes anything else).

class AICarDriver;

class AIDifficulty {
public:
    enum Level { easy = 0, normal = 1, hard = 2 };
    static constexpr int LevelCount = 3;

    struct Settings {
        float aggression;    ///< 0..1: the chance that a new target is the player (when it can be reached)
        float throttle;      ///< 0..1: the largest motor input
        float reactionTime;  ///< seconds: steering follows the wanted value with this lag × 0.25,
                             ///< and a lost target is replaced after it
        float steerGain;     ///< factor of the navigation's sideways wish: how sharply the car turns in
        float edgeHold;      ///< seconds a car being pushed can brake against an open edge before it gives way
    };

    /// The settings of a level (a level out of range reads as normal).
    static Settings For(int level);
    /// The saved level, normal when the store holds none.
    static int Saved();
    /// Gives the driver the settings of `level`.
    static void Apply(int level, AICarDriver& driver);
    /// "easy", "normal" or "hard".
    static const char* Name(int level);
};
