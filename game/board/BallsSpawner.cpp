/*
 * Creates the board's balls and keeps spawnedBalls, the list that the spacing test, the MaxBalls
 * bound and the removal task all read. Board creation picks the ball set and a random count;
 * explosions reuse that set, so they add nothing before a first board exists. Every ball made here
 * passes through SpawnBall, while fired balls enter through List alone. Board destruction starts a
 * task that empties the list over several frames, during which new entries may still arrive.
 */
#include "game/board/BallsSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/balls/BallSet.h"
#include "game/board/BallShooter.h"
#include "game/board/BoardStateHandler.h"
#include "game/settings/GamePlaySetting.h"
#include "game/settings/MainSceneInstaller.h"
#include "game/settings/ValidateUtilities.h"
#include "game/shop/BallSetManager.h"

namespace MainGame::Board {

using Balls::Ball;
using Engine::Vector3;

void BallsSpawner::Awake() {
    commongSetting = &mainSceneInstaller->GamePlaySetting().BallsSpawnerSetting();
    boardStateHandler = GetComponent<BoardStateHandler>();
    ballShooter = GetComponent<Board::BallShooter>();
    spawnedBalls.clear();

    OnBoardCreatedHandle = Engine::Handler<>::Bind(this, &BallsSpawner::OnBoardCreated);
    DestroyAllSpawnedBallsHandle = Engine::Handler<>::Bind(this, &BallsSpawner::DestroyAllSpawnedBalls);
    OnABallWasShotHandle = Engine::Handler<Ball&, int>::Bind(this, &BallsSpawner::OnABallWasShot);
    OnABallExplodeHandle = Engine::Handler<Ball&>::Bind(this, &BallsSpawner::OnABallExplode);
    if (auto* board = boardStateHandler) {
        Subscribe(board->OnBoardCreated, OnBoardCreatedHandle);
        Subscribe(board->OnBoardDestroyed, DestroyAllSpawnedBallsHandle);
    }
    // Kept for life: the shooter lives on this object and goes away with it.
    if (auto* shooter = ballShooter)
        Subscribe(shooter->OnABallWasShot, OnABallWasShotHandle);
    Subscribe(Balls::BallMovement::OnABallExplode, OnABallExplodeHandle);
}

void BallsSpawner::OnValidate() {
    // These are the two components Awake looks up on this object; keep both places in step.
    const Settings::ComponentType required[] = {Settings::ComponentType::Of<BoardStateHandler>(),
                                                Settings::ComponentType::Of<Board::BallShooter>()};
    Settings::ValidateUtilities::ValidateExistComponents(&GetGameObject(), required);
}

void BallsSpawner::OnBoardCreated() {
    auto* manager = ballSetManager.Get();
    ballSet = manager ? manager->GetCurrentPurchaseObjectOrDefault() : nullptr;
    SpawnRandomBalls(commongSetting->MinRandomBalls(), commongSetting->MaxRandomBalls());
}

void BallsSpawner::SpawnRandomBalls(int minRandomBalls, int maxRandomBalls) {
    // The + 1 makes the maximum reachable, as the integer range leaves out its upper end: 5 and 10
    // become Range(5, 11), which yields 5 to 10.
    SpawnRandomBalls(Engine::Random::Range(minRandomBalls, maxRandomBalls + 1));
}

void BallsSpawner::SpawnRandomBalls(int randomBallsCount) {
    if (!ballSet) {
        Engine::Log::Error("The board has no ball set to lay out its balls from.");
        return;
    }
    // A draw that returns no template is skipped and not repeated, so the board may start with
    // fewer balls than asked for.
    for (int i = 0; i < randomBallsCount; ++i)
        if (const Ball* ball = ballSet->GetRandomBallWithoutGreyBall())
            SpawnBall(*ball);
}

void BallsSpawner::SpawnBalls(const Ball& ball, int count) {
    for (int i = 0; i < count; ++i)
        SpawnBall(ball);
}

void BallsSpawner::SpawnBall(const Ball& ballTemplate) {
    // Tested for each ball, so a batch can be cut midway: with 299 present and two requested, the
    // first is placed and the second dropped.
    if (PresentBalls() >= MaxBalls)
        return;
    const Vector3 position = GetValidSpawnPosition(LoopTimeOut);
    const Engine::Quaternion rotation = Engine::Math::Euler(commongSetting->DefaultRotation());
    Ball& ball = Engine::Instantiate(ballTemplate, position, rotation, ballsHolder.Get());
    ball.GetTransform().SetLocalScale(commongSetting->DefaultLocalScale());
    ball.SetCommonSetting(&mainSceneInstaller->GamePlaySetting().BallSetting());
    // Listing comes after the position search, so the ball cannot block its own spot, yet the next
    // ball of the same batch already keeps clear of it.
    List(ball);
}

void BallsSpawner::List(Ball& ball) {
    // The removal task walks the list by index, so it is only compacted while none runs.
    if (spawnedBalls.size() >= 4 * static_cast<std::size_t>(MaxBalls) && !IsDestroyingBalls())
        std::erase_if(spawnedBalls, [](const Engine::Ref<Ball>& entry) { return !entry; });
    spawnedBalls.emplace_back(&ball);
}

// Counts only entries whose ball still exists. The size of the list would also include departed
// balls and would reach the bound too early.
int BallsSpawner::PresentBalls() const {
    int present = 0;
    for (const auto& entry : spawnedBalls)
        present += entry ? 1 : 0;
    return present;
}

// Draws random spots and takes the first free one. Each try walks the whole list, so the cost
// grows with tries times entries.
Vector3 BallsSpawner::GetValidSpawnPosition(int loopTimeOut) const {
    for (int i = 0; i < loopTimeOut; ++i) {
        const float x = Engine::Random::Range(commongSetting->XBoundary().x, commongSetting->XBoundary().y);
        const float z = Engine::Random::Range(commongSetting->ZBoundary().x, commongSetting->ZBoundary().y);
        const Vector3 candidate(x, commongSetting->DefaultHeight(), z);
        if (CheckValidSpawnPosition(candidate))
            return candidate;
    }
    Engine::Log::Warning("Coundn't find a valid position to spawn a ball.");
    return Engine::Math::Zero;
}

bool BallsSpawner::CheckValidSpawnPosition(const Vector3& spawnPosition) const {
    for (const auto& entry : spawnedBalls) {
        const Ball* ball = entry.Get();
        if (!ball)
            continue;
        // The extents are half sizes. A listed ball with extents.x of 0.125, a DefaultRadius of
        // 0.25 and the 0.01 margin need 0.385 between centres: 0.38 is refused, 0.39 accepted.
        const float clearance =
            ball->Renderer()->WorldBounds().extents.x + commongSetting->DefaultRadius() + SpacingMargin;
        if (Engine::Math::Distance(ball->GetTransform().Position(), spawnPosition) < clearance)
            return false;
    }
    return true;
}

void BallsSpawner::DestroyAllSpawnedBalls() {
    // The stored handle is what IsDestroyingBalls reads, and through it List puts off compaction
    // while the task runs.
    destroyTask = StartTask(DestroyAllSpawnedBallsTask());
}

Engine::Task BallsSpawner::DestroyAllSpawnedBallsTask() {
    // The count is read on every pass: balls added meanwhile (an explosion) are removed too.
    for (std::size_t i = 0; i < spawnedBalls.size(); ++i) {
        // The entry is looked up by index after every pause, because a ball listed meanwhile may
        // reallocate the vector and would invalidate an iterator. Empty entries cost no pause: ten
        // live balls at 0.075 seconds take about 0.75 seconds.
        if (Ball* ball = spawnedBalls[i].Get()) {
            ball->BallMovement()->Die();
            co_await Engine::Seconds(commongSetting->DestroyDelayTime());
        }
    }
    // The task does not pause between the last size check and this line, so no unvisited ball is
    // dropped from the list.
    spawnedBalls.clear();
}

void BallsSpawner::OnABallExplode(Ball& ball) {
    if (!ballSet)
        return;
    const Ball* ballTemplate = ballSet->GetBall(ball.Type());
    // Zero is a valid draw, so an explosion may add nothing. New balls go to free spots drawn
    // across the whole board, not to the place of the explosion.
    const int count = Engine::Random::Range(0, commongSetting->MaxExplosiveSpawn() + 1);
    if (ballTemplate)
        SpawnBalls(*ballTemplate, count);
}

void BallsSpawner::OnABallWasShot(Ball& ball, int /*remained*/) {
    // No bound is applied here: a fired ball is listed even on a full board, and it then counts
    // against later spawns.
    List(ball);
}

} // namespace MainGame::Board
