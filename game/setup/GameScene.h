#pragma once
// GameScene: what a gameplay scene tells its components about itself — its game type and time
// of day (settings), and where the player's car is put back (this object's own placement).
// The scene vehicle spawner (game/spawn) is the GameScene of every gameplay scene; the run, the
// world and the other subsystems read the scene through this class, so that none of them
// depends on the spawner's wiring. A scene needs no spawner to say what it is: a bare GameScene
// does that without spawning anything (tool and test scenes).

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

class GameScene : public engine::Component {
    OVERTAKE_COMPONENT(GameScene)
public:
    enum class GameType { freeRoamMode = 0, highwayMode = 1, arenaMode = 2 };
    enum class DayType { day = 0, night = 1 };

    GameType _gameType = GameType::freeRoamMode;  ///< game type of this scene (setting)
    DayType _dayType = DayType::day;              ///< time of day of this scene (setting)

    static inline engine::Ref<GameScene> _Instance;
    /// The cached instance, or the scene's one GameScene (then cached); null without one.
    static GameScene* Instance() { return engine::SceneInstance(_Instance); }
    /// The scene's game type; a scene without a GameScene counts as free roam, which has no
    /// highway-only or arena-only rules.
    static GameType CurrentGameType() {
        GameScene* scene = Instance();
        return scene ? scene->_gameType : GameType::freeRoamMode;
    }
};
