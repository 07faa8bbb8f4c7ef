/*
 * Turns shooter events into a rich-text count and board events into the text object's visibility.
 * The two paths are independent, so a count that arrives while the text is hidden is still written
 * to it. An empty shooter or board reference just leaves that source's events unsubscribed.
 */
#include "game/feedback/RemainedBallsDisplay.h"

#include "game/board/BallShooter.h"
#include "game/board/BoardStateHandler.h"

#include <string>

namespace MainGame::Feedback {

void RemainedBallsDisplay::Awake() {
    SetShown(false);
    if (auto* shooter = ballShooter.Get()) {
        // The count is the second argument of a shot but the first of a refill, so the two lambdas
        // pick different parameters.
        shooter->OnABallWasShot.Add(Engine::Handler<Balls::Ball&, int>(
            [this](Balls::Ball&, int remained) { UpdateRemainedBallsText(remained); }));
        shooter->OnMoreBallsAdded.Add(
            Engine::Handler<int, int>([this](int remained, int) { UpdateRemainedBallsText(remained); }));
    }
    if (auto* board = boardStateHandler.Get()) {
        board->OnBoardCreated.Add(Engine::Handler<>::Bind(this, &RemainedBallsDisplay::OnBoardCreatedHandle));
        board->OnBoardDestroyed.Add(
            Engine::Handler<>::Bind(this, &RemainedBallsDisplay::OnBoardDestroyedHandle));
    }
}

void RemainedBallsDisplay::UpdateRemainedBallsText(int remainedBalls) {
    Engine::Text* text = remainedBallsText.Get();
    if (remainedBalls < 0 || !text)
        return;
    if (remainedBalls == 0)
        text->SetText("<color=red><size=25>x</size>0</color>");
    else
        text->SetText("<size=25>x</size>" + std::to_string(remainedBalls));
}

void RemainedBallsDisplay::OnBoardCreatedHandle() {
    SetShown(true);
}

void RemainedBallsDisplay::OnBoardDestroyedHandle() {
    SetShown(false);
}

void RemainedBallsDisplay::SetShown(bool shown) {
    if (Engine::Text* text = remainedBallsText.Get())
        text->GetGameObject().SetActive(shown);
}

} // namespace MainGame::Feedback
