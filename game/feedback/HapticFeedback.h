#pragma once
// HapticFeedback: a short buzz when two balls merge and a stronger one when a ball explodes, on a device
// with a vibration motor (the application's haptics backend), while the player's settings allow it
// (Framework::MenuSettings::Vibrates: the Vibration switch on and motion not reduced).
//
// Only balls that leave the board in play buzz: the board being cleared at the end of a game is quiet. The
// buzz comes in the frame's Update after the ball left, one per frame (the stronger, when both happened).
// It only listens and asks the platform; nothing in the game depends on it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/board/BoardStateHandler.h"

namespace MainGame::Balls {
class Ball;
}

namespace MainGame::Feedback {

class HapticFeedback : public Engine::Component {
    ENGINE_COMPONENT(HapticFeedback)
public:
    static constexpr int MergeMilliseconds = 15;
    static constexpr int ExplosionMilliseconds = 60;

    /// Authored: the board whose play the feedback follows.
    Engine::Ref<Board::BoardStateHandler> boardStateHandler;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static void Buzz(int milliseconds);
    /// The buzz due at the next Update becomes at least `milliseconds` long.
    void QueueBuzz(int milliseconds);

    bool boardInPlay = false;
    int pendingMilliseconds = 0; ///< the buzz due at the next Update, 0 for none
    Engine::Handler<Balls::Ball&> OnABallDestroyedHandle;
    Engine::Handler<Balls::Ball&> OnABallExplodeHandle;
    Engine::Handler<> OnBoardCreatedHandle;
    Engine::Handler<> OnBoardDestroyedHandle;
};

} // namespace MainGame::Feedback
