/*
 * Maps game events to sounds through one shared function. Each handler built in Awake passes a
 * pointer to a SoundManager member, and PlaySoundEffect resolves it against the current manager
 * when the event fires. No manager is held between events, so one that is created later is used
 * without subscribing again.
 */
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

    // These two events belong to the BallMovement class and need no reference; the shooter and
    // board events are reached through instances and are skipped when the reference is empty.
    Subscribe(Balls::BallMovement::OnABallDestroyed, OnABallDestroyedHandle);
    Subscribe(Balls::BallMovement::OnABallExplode, OnABallExplodedHandle);
    if (auto* shooter = ballShooter.Get()) {
        Subscribe(shooter->OnABallWasShot, OnABallWasShotHandle);
        Subscribe(shooter->OnMoreBallsAdded, OnMoreBallsAddedHandle);
    }
    if (auto* board = boardStateHandler.Get()) {
        Subscribe(board->OnBoardCreated, OnBoardCreatedHandle);
        Subscribe(board->OnBoardDestroyed, OnBoardDestroyedHandle);
    }
}

void SoundEffectPlayer::PlaySoundEffect(Entry entry) {
    SoundManager* manager = SoundManager::Instance();
    if (!manager)
        return;
    // The member pointer picks the entry out of this manager: &SoundManager::shot yields
    // manager->shot.
    const Framework::SoundEntry& sound = manager->*entry;
    if (sound.IsSet())
        manager->PlayOnce(sound, true, 1.0f);
}

} // namespace MainGame::Feedback
