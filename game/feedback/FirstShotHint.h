#pragma once
// FirstShotHint: teaches the first game. Until the player's first shot ever, each new board shows the hint:
// a finger that presses near the shooter, pulls back (down the screen, away from the field) along an arrow
// and lets go, over and over, with the words "Drag back and release" and which way to pull. The first shot
// (the shooter's OnABallWasShot) hides it and stores it as seen in the preference store (SeenKey = 1, saved
// soon after), so later games and later runs never show it again.
//
// The finger moves in scaled time between two screen points worked out from the barrel's place on the main
// camera's screen; the pictures are authored content.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/balls/Ball.h"
#include "game/board/BallShooter.h"
#include "game/board/BoardStateHandler.h"

namespace MainGame::Feedback {

class FirstShotHint : public Engine::Component {
    ENGINE_COMPONENT(FirstShotHint)
public:
    static constexpr const char* SeenKey = "FIRST_SHOT_HINT_SEEN";

    // Authored.
    Engine::Ref<Board::BallShooter> ballShooter;
    Engine::Ref<Board::BoardStateHandler> boardStateHandler;
    /// Shown and hidden as a whole (the words and the arrow).
    Engine::Ref<Engine::GameObject> hint;
    /// Moves with the pull.
    Engine::Ref<Engine::Image> finger;
    /// Reference pixels of the pull, from just below the barrel downwards.
    float pullLength = 120.0f;
    /// Seconds of one press, pull and release.
    float cycleTime = 1.8f;

    /// Whether the player has shot before (in this run or an earlier one).
    static bool Seen();
    bool Showing() const;

    void Awake() override;
    void OnDestroy() override;

private:
    /// Moves the finger every frame while the hint shows (a task, so a game without the hint pays nothing).
    Engine::Task Animate();
    void Step(float deltaTime);
    void OnBoardCreated();
    void OnBoardDestroyed();
    void OnABallWasShot(Balls::Ball& ball, int remained);
    void SetShown(bool shown);

    float clock = 0.0f;
    Engine::TaskHandle animateTask;
    Engine::Handler<> OnBoardCreatedHandle;
    Engine::Handler<> OnBoardDestroyedHandle;
    Engine::Handler<Balls::Ball&, int> OnABallWasShotHandle;
};

} // namespace MainGame::Feedback
