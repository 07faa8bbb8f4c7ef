#pragma once
// CoinSpawner: places coins over the board after shots and removes the uncollected ones when the board is
// destroyed. It sits on the board object, next to the shooter and the board state, and keeps its
// subscriptions to them for life.
//
// Every OnABallWasShot is one chance of SpawnRate for a coin: three draws, in this order, r in [0, 1] (no
// coin when r > SpawnRate), x in XBoundary, z in ZBoundary; the coin is made from CoinTemplate at
// (x, DefaultHeight, z), unrotated, at the top of the scene, and gets the shooter, the reward and the shared
// coin motion record before its first frame. The spawner lists its coins without owning them; coins
// collected and gone read empty in the list.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/board/BallShooter.h"
#include "game/board/BoardStateHandler.h"
#include "game/coins/Coin.h"
#include "game/coins/CoinSpawnerSetting.h"
#include "game/settings/MainSceneInstaller.h"

#include <vector>

namespace MainGame::Balls {
class Ball;
}
namespace MainGame::Settings {
class MainSceneInstaller;
}

namespace MainGame::Coins {

class CoinSpawner : public Engine::Component {
    ENGINE_COMPONENT(CoinSpawner)
public:
    using Setting = CoinSpawnerSetting;

    /// Authored: gives the settings asset.
    Engine::Ref<MainGame::Settings::MainSceneInstaller> mainSceneInstaller;

    /// One chance for a coin; the arguments are not used.
    void OnABallWasShotHandle(Balls::Ball& paramOne, int paramTwo);
    /// Destroys every listed coin that still exists.
    void DestroyAllSpawnedCoins();

    /// The coins made since creation, in spawn order (entries of coins that are gone read empty).
    const std::vector<Engine::Ref<Coin>>& SpawnedCoins() const { return spawnedCoins; }

    /// Checks the reward and the companions on the board object; does nothing until the record has been
    /// fetched.
    void OnValidate() override;
    /// Fetches the record and validates with it (the scene's validation runs before Awake, without the
    /// record), then finds the shooter and board state and subscribes.
    void Awake() override;

private:
    const Setting* commonSetting = nullptr;
    std::vector<Engine::Ref<Coin>> spawnedCoins;
    bool spawnedCoinsMade = false;
    bool missingTemplateReported = false;
    Engine::Ref<Board::BallShooter> ballShooter;
    Engine::Ref<Board::BoardStateHandler> boardStateHandler;
};

} // namespace MainGame::Coins
