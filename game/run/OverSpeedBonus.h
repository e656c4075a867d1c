#pragma once
// OverSpeedBonus: the coins a run earns while its speed value stays above 50 — grown every
// frame, shown on the HUD's over-speed bar and banked (whole coins) when the spell ends.

class MenuHandlerGameplay;
namespace engine {
class RigidBody;
}

class OverSpeedBonus {
public:
    // Settings.
    static constexpr float Threshold = 50.0f;  ///< speed value above which the bonus grows
    static constexpr float Rate = 10.0f;       ///< bonus coins per second of game time

    /// bonus: the unbanked bonus (PlayerHandler::overSpeedCoins); coins: the run's coins.
    OverSpeedBonus(float& bonus, int& coins) : bonus_(bonus), coins_(coins) {}

    /// One frame of dt seconds of game time: grows while counting and above the threshold at
    /// the last sample, else resets to 0.
    void Grow(float dt, bool counting);
    /// Samples the body's speed value (kept as it was without a body).
    void Sample(const engine::RigidBody* body);
    /// Above the threshold: the bar shows the bonus; else the bonus's whole coins are banked,
    /// the bonus is emptied (so later ticks, and the end of the run, bank 0) and the bar hides.
    /// Nothing without a bar.
    void ShowOrBank(MenuHandlerGameplay* hud);

private:
    float& bonus_;
    int& coins_;
    // Run-time state.
    float speed_ = 0.0f;  ///< speed value at the last sample
};
