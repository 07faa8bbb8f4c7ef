#pragma once
// RemainedBallsDisplay: the heads-up count of the balls the shooter still holds ("x12", a red "x0").
//
// The text is hidden from creation until the board is created and hidden again when it is destroyed; the
// count follows every shot and refill without changing whether the text is shown. The component keeps its
// four subscriptions for life: their sources are in the same scene and go with it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/board/BallShooter.h"
#include "game/board/BoardStateHandler.h"

namespace MainGame::Feedback {

class RemainedBallsDisplay : public Engine::Component {
    ENGINE_COMPONENT(RemainedBallsDisplay)
public:
    /// Authored references.
    Engine::Ref<Engine::Text> remainedBallsText;
    Engine::Ref<Board::BallShooter> ballShooter;
    Engine::Ref<Board::BoardStateHandler> boardStateHandler;

    /// Hides the text and subscribes the handlers.
    void Awake() override;
    /// Shows the count; a negative count or a missing text changes nothing.
    virtual void UpdateRemainedBallsText(int remainedBalls);
    void OnBoardCreatedHandle();
    void OnBoardDestroyedHandle();

private:
    void SetShown(bool shown);
};

} // namespace MainGame::Feedback
