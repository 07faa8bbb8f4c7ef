#pragma once
// SoundEffectPlayer: the board's sounds. Six game events each ask the sound manager to play one of its
// entries once (automatic volume scaling on, maximum volume scale 1):
//   BallMovement::OnABallDestroyed -> destroyed-ball    BallMovement::OnABallExplode -> explosion
//   BallShooter::OnABallWasShot    -> shot              BallShooter::OnMoreBallsAdded -> new-ammunition
//   BoardStateHandler::OnBoardCreated -> new-game       BoardStateHandler::OnBoardDestroyed -> game-over
// The handlers ignore the events' arguments. Without a sound manager, or with an entry that has no clip,
// that sound is silent. The handlers are made and subscribed when the component is created and exactly
// those are removed when it is destroyed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/board/BallShooter.h"
#include "game/board/BoardStateHandler.h"

namespace Framework {
struct SoundEntry;
class SoundManager;
} // namespace Framework
namespace MainGame::Balls {
class Ball;
}

namespace MainGame::Feedback {

class SoundEffectPlayer : public Engine::Component {
    ENGINE_COMPONENT(SoundEffectPlayer)
public:
    /// Authored references.
    Engine::Ref<Board::BallShooter> ballShooter;
    Engine::Ref<Board::BoardStateHandler> boardStateHandler;

    /// Makes and subscribes the six handlers.
    void Awake() override;
    /// Removes them.

private:
    using Entry = Framework::SoundEntry Framework::SoundManager::*;
    void PlaySoundEffect(Entry entry);

    Engine::Handler<Balls::Ball&> OnABallDestroyedHandle;
    Engine::Handler<Balls::Ball&> OnABallExplodedHandle;
    Engine::Handler<Balls::Ball&, int> OnABallWasShotHandle;
    Engine::Handler<int, int> OnMoreBallsAddedHandle;
    Engine::Handler<> OnBoardCreatedHandle;
    Engine::Handler<> OnBoardDestroyedHandle;
};

} // namespace MainGame::Feedback
