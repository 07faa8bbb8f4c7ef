#include "game/feedback/SoundEffectPlayer.h"

#include "framework/SoundManager.h"
#include "game/balls/BallMovement.h"
#include "game/board/BallShooter.h"
#include "game/board/BoardStateHandler.h"

namespace MainGame::Feedback {

using Framework::SoundManager;

void SoundEffectPlayer::Awake() {
    OnABallDestroyedHandle = Engine::Handler<Balls::Ball&>(
        [this](Balls::Ball&) { PlaySoundEffect(&SoundManager::destroyedBall); });
    OnABallExplodedHandle =
        Engine::Handler<Balls::Ball&>([this](Balls::Ball&) { PlaySoundEffect(&SoundManager::explosion); });
    OnABallWasShotHandle = Engine::Handler<Balls::Ball&, int>(
        [this](Balls::Ball&, int) { PlaySoundEffect(&SoundManager::shot); });
    OnMoreBallsAddedHandle =
        Engine::Handler<int, int>([this](int, int) { PlaySoundEffect(&SoundManager::newAmmunition); });
    OnBoardCreatedHandle = Engine::Handler<>([this] { PlaySoundEffect(&SoundManager::newGame); });
    OnBoardDestroyedHandle = Engine::Handler<>([this] { PlaySoundEffect(&SoundManager::gameOver); });

    Balls::BallMovement::OnABallDestroyed.Add(OnABallDestroyedHandle);
    Balls::BallMovement::OnABallExplode.Add(OnABallExplodedHandle);
    if (auto* shooter = ballShooter.Get()) {
        shooter->OnABallWasShot.Add(OnABallWasShotHandle);
        shooter->OnMoreBallsAdded.Add(OnMoreBallsAddedHandle);
    }
    if (auto* board = boardStateHandler.Get()) {
        board->OnBoardCreated.Add(OnBoardCreatedHandle);
        board->OnBoardDestroyed.Add(OnBoardDestroyedHandle);
    }
}

void SoundEffectPlayer::OnDestroy() {
    Balls::BallMovement::OnABallDestroyed.Remove(OnABallDestroyedHandle);
    Balls::BallMovement::OnABallExplode.Remove(OnABallExplodedHandle);
    if (auto* shooter = ballShooter.Get()) {
        shooter->OnABallWasShot.Remove(OnABallWasShotHandle);
        shooter->OnMoreBallsAdded.Remove(OnMoreBallsAddedHandle);
    }
    if (auto* board = boardStateHandler.Get()) {
        board->OnBoardCreated.Remove(OnBoardCreatedHandle);
        board->OnBoardDestroyed.Remove(OnBoardDestroyedHandle);
    }
}

void SoundEffectPlayer::PlaySoundEffect(Entry entry) {
    SoundManager* manager = SoundManager::Instance();
    if (!manager)
        return;
    const Framework::SoundEntry& sound = manager->*entry;
    if (sound.IsSet())
        manager->PlayOnce(sound, true, 1.0f);
}

} // namespace MainGame::Feedback
