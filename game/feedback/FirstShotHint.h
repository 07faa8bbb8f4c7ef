#pragma once
// FirstShotHint: teaches the first game. Until the player's first shot ever, each new board shows the hint:
// a finger that presses on the felt beside the shooter, pulls back (down the screen, away from the field)
// along an arrow and lets go, over and over, with the words "Drag back and release" and which way to pull.
// The first shot (the shooter's OnABallWasShot) hides it and stores it as seen in the preference store
// (SeenKey = 1, saved soon after), so later games and later runs never show it again.
//
// While the player holds a drag (from the input handler's OnStartDragging to its OnEndDragging) the hint
// hides and stands still, so it never moves beside the player's own aim; a release that does not shoot
// brings it back from the start of its motion.
//
// The finger moves in scaled time down a column sideOffset reference pixels right of the barrel's place on
// the main camera's screen, clear of the barrel and ammunition balls below it and of the ball counter under
// the board; the arrow is laid along that column, from where the press starts to where the pull ends. The
// pictures are authored content.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/balls/Ball.h"
#include "game/board/BallShooter.h"
#include "game/board/BoardStateHandler.h"
#include "game/input/PlayerInputHandler.h"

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
    Engine::Ref<Input::PlayerInputHandler> playerInputHandler;
    /// Moves with the pull.
    Engine::Ref<Engine::Image> finger;
    /// Laid along the finger's path, pointing the way it pulls; placed and sized here.
    Engine::Ref<Engine::Image> arrow;
    /// Reference pixels from the barrel's screen point to the finger's column (positive: to the right).
    float sideOffset = 120.0f;
    /// Reference pixels above the barrel's screen point where the press begins.
    float pressHeight = 20.0f;
    /// Reference pixels of the pull, from the press downwards.
    float pullLength = 150.0f;
    /// Seconds of one press, pull and release.
    float cycleTime = 1.8f;

    /// Whether the player has shot before (in this run or an earlier one).
    static bool Seen();
    bool Showing() const;
    /// Screen pixels where the finger presses and where its pull ends, for the current camera and screen.
    Engine::Vector2 PressPoint() const;
    Engine::Vector2 ReleasePoint() const;

    void Awake() override;

private:
    /// Moves the finger every frame while the hint shows (a task, so a game without the hint pays nothing).
    Engine::Task Animate();
    void Step(float deltaTime);
    void OnBoardCreated();
    void OnBoardDestroyed();
    void OnABallWasShot(Balls::Ball& ball, int remained);
    void OnStartDragging(Engine::Vector3 start);
    void OnEndDragging(Engine::Vector3 start, Engine::Vector3 end);
    /// Shows the hint from the start of its motion when it is due: a board is up, the player has not shot
    /// yet, and no drag is held.
    void ShowIfDue();
    void Hide();
    void SetShown(bool shown);
    void PlaceArrow();

    float clock = 0.0f;
    bool boardUp = false;
    bool dragHeld = false;
    Engine::TaskHandle animateTask;
    Engine::Handler<> OnBoardCreatedHandle;
    Engine::Handler<> OnBoardDestroyedHandle;
    Engine::Handler<Balls::Ball&, int> OnABallWasShotHandle;
    Engine::Handler<Engine::Vector3> OnStartDraggingHandle;
    Engine::Handler<Engine::Vector3, Engine::Vector3> OnEndDraggingHandle;
};

} // namespace MainGame::Feedback
