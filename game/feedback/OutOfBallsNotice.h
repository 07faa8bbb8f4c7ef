#pragma once
// OutOfBallsNotice: after the last shot, "Out of balls" with the whole seconds left until the board clears
// (the board state's OnBoardDestroyedDelayTime, counted from the same OnRunningOutOfBall, in scaled time so
// a pause holds it). A refill in that time (OnMoreBallsAdded) takes the notice away, as it takes the game
// over away; so does the board's destruction, when the count has run out.
//
// The number is the only text that changes, once a second; the notice itself is authored content.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/board/BallShooter.h"
#include "game/board/BoardStateHandler.h"
#include "game/settings/MainSceneInstaller.h"

namespace MainGame::Feedback {

class OutOfBallsNotice : public Engine::Component {
    ENGINE_COMPONENT(OutOfBallsNotice)
public:
    // Authored.
    Engine::Ref<Board::BallShooter> ballShooter;
    Engine::Ref<Board::BoardStateHandler> boardStateHandler;
    Engine::Ref<MainGame::Settings::MainSceneInstaller> mainSceneInstaller;
    /// Shown and hidden as a whole ("Out of balls", "Board clears in").
    Engine::Ref<Engine::GameObject> notice;
    /// The seconds left.
    Engine::Ref<Engine::Text> secondsText;

    bool Showing() const;
    /// The seconds shown, or -1 while hidden.
    int SecondsShown() const { return secondsShown; }

    void Awake() override;

private:
    void OnRunningOutOfBall();
    void Hide();
    Engine::Task Countdown(float seconds);

    int secondsShown = -1;
    Engine::TaskHandle countdownTask;
    Engine::Handler<> OnRunningOutOfBallHandle;
    Engine::Handler<int, int> OnMoreBallsAddedHandle;
    Engine::Handler<> OnBoardDestroyedHandle;
};

} // namespace MainGame::Feedback
