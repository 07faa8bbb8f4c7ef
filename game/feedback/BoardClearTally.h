#pragma once
// BoardClearTally: the end of a game counted out. When the board is destroyed its balls leave one by one
// and each adds its score; the tally shows "Board clear" and counts that gain up, a step at a time, while
// the HUD's score rises with it. It is finished once the board has no ball left, the count has caught up,
// the game is over (GameManager::OnGameOver was raised) and a short hold has passed: only then does the
// game-over panel appear (the menu waits for OnTallyFinished), so the score no longer changes behind it.
//
// The gain is the sum of the scores of the balls that leave from the moment the board is destroyed (as
// BoardStateHandler::BoardDestroyed() tells), read from the ball events themselves: the spawner removes the
// first ball inside the same OnBoardDestroyed raise, possibly before this tally hears of it, and that ball
// counts too, so the last figure is the whole score the clear added. During play a leaving ball costs one
// check. It reads the spawner's list of balls and changes nothing. OnTallyFinished is raised once per
// game, from the counting task's step, as the tally hides.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/board/BallsSpawner.h"
#include "game/board/BoardStateHandler.h"

namespace MainGame::Feedback {

class BoardClearTally : public Engine::Component {
    ENGINE_COMPONENT(BoardClearTally)
public:
    // Authored.
    Engine::Ref<Board::BoardStateHandler> boardStateHandler;
    Engine::Ref<Board::BallsSpawner> ballsSpawner;
    /// Shown while counting ("Board clear" and the gain).
    Engine::Ref<Engine::GameObject> tally;
    /// The gain so far, "+N".
    Engine::Ref<Engine::Text> gainText;
    /// Seconds per counted step, and the most steps a count takes (bigger gains count in bigger steps).
    float stepTime = 0.04f;
    int maxSteps = 30;
    /// Seconds the final count stays before the panel.
    float holdTime = 0.6f;

    Engine::Event<> OnTallyFinished;

    /// Counting: the board was destroyed and the tally has not finished yet.
    bool Pending() const { return counting; }
    /// The gain shown now.
    int ShownGain() const { return shownGain; }

    void Awake() override;

private:
    void OnBoardDestroyed();
    void OnGameOver();
    void OnBallLeft(Balls::Ball& ball);
    bool BoardEmpty() const;
    void ShowGain(int value);
    /// Counts once a frame from the board's destruction to the end (a task, so a game in play pays nothing).
    Engine::Task Count();
    /// One frame of the count; false once finished.
    bool Step(float deltaTime);

    bool counting = false;
    bool gameOver = false;
    int clearedGain = 0;
    int shownGain = 0;
    float stepClock = 0.0f;
    float holdClock = 0.0f;
    Engine::TaskHandle countTask;
    Engine::Handler<> OnBoardDestroyedHandle;
    Engine::Handler<> OnGameOverHandle;
    Engine::Handler<Balls::Ball&> OnABallDestroyedHandle;
    Engine::Handler<Balls::Ball&> OnABallExplodeHandle;
};

} // namespace MainGame::Feedback
