#pragma once
// BallsSpawner: the population of the board. It lays out a fresh board of random non-grey balls at free
// spots when a board is created, adds 0 to MaxExplosiveSpawn balls of an exploding ball's colour, lists
// every ball put on the board (the shooter's fired balls included), and removes them one by one, each
// followed by DestroyDelayTime scaled seconds, when the board is destroyed.
//
// It sits on the board object and finds the shooter and the board state there. The list holds references
// that read empty once their ball has left the board; every reader skips those entries.
//
// A spot is free when it keeps clear of every listed ball by half that ball's rendered width along x plus
// DefaultRadius plus 0.01. After 20 refused tries the ball is placed at the world origin with a warning.
//
// The board holds at most MaxBalls balls: a spawn beyond it is dropped. Without the bound a crowded board
// with a low explosion limit feeds itself (balls placed on one another at the origin fuse, explode and add
// more) until memory runs out.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/balls/Ball.h"
#include "game/board/BallsSpawnerSetting.h"
#include "game/settings/MainSceneInstaller.h"
#include "game/shop/BallSetManager.h"

#include <vector>

namespace MainGame::Board {
class BallShooter;
}

namespace MainGame::Board {

class BoardStateHandler;

class BallsSpawner : public Engine::Component {
    ENGINE_COMPONENT(BallsSpawner)
public:
    using Setting = BallsSpawnerSetting;

    // Authored references.
    /// Parent of every ball the spawner creates.
    Engine::Ref<Engine::Transform> ballsHolder;
    Engine::Ref<Shop::BallSetManager> ballSetManager;
    Engine::Ref<MainGame::Settings::MainSceneInstaller> mainSceneInstaller;

    /// Position tries per ball, and the margin added to the spacing.
    static constexpr int LoopTimeOut = 20;
    static constexpr float SpacingMargin = 0.01f;
    /// The most balls on the board at once (several times what fits side by side).
    static constexpr int MaxBalls = 300;

    /// The balls put on the board since it was created, in order of arrival (absent entries included, until
    /// the list grows past 4 * MaxBalls entries while no removal runs: then the absent ones are dropped).
    const std::vector<Engine::Ref<Balls::Ball>>& SpawnedBalls() const { return spawnedBalls; }
    /// Whether the board is being emptied.
    bool IsDestroyingBalls() const { return destroyTask.IsRunning(); }

    void Awake() override;
    void OnValidate() override;

private:
    void OnBoardCreated();
    void SpawnRandomBalls(int minRandomBalls, int maxRandomBalls);
    void SpawnRandomBalls(int randomBallsCount);
    void SpawnBalls(const Balls::Ball& ball, int count);
    void SpawnBall(const Balls::Ball& ball);
    Engine::Vector3 GetValidSpawnPosition(int loopTimeOut) const;
    bool CheckValidSpawnPosition(const Engine::Vector3& spawnPosition) const;
    void DestroyAllSpawnedBalls();
    Engine::Task DestroyAllSpawnedBallsTask();
    void OnABallExplode(Balls::Ball& ball);
    void OnABallWasShot(Balls::Ball& ball, int remained);

    const Setting* commongSetting = nullptr;
    const Balls::BallSet* ballSet = nullptr;
    void List(Balls::Ball& ball);
    int PresentBalls() const;

    std::vector<Engine::Ref<Balls::Ball>> spawnedBalls;
    // Companions on this object, living exactly as long as this component.
    BoardStateHandler* boardStateHandler = nullptr;
    Board::BallShooter* ballShooter = nullptr;
    Engine::Handler<Balls::Ball&> OnABallExplodeHandle;
    Engine::Handler<> OnBoardCreatedHandle;
    Engine::Handler<> DestroyAllSpawnedBallsHandle;
    Engine::Handler<Balls::Ball&, int> OnABallWasShotHandle;
    Engine::TaskHandle destroyTask;
};

} // namespace MainGame::Board
