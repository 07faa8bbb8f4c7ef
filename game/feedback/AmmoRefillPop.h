#pragma once
// AmmoRefillPop: the ball counter pops whenever the shooter is refilled (a collected coin or an explosion:
// the shooter's OnMoreBallsAdded).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/board/BallShooter.h"
#include "game/feedback/TextPop.h"

namespace MainGame::Feedback {

class AmmoRefillPop : public Engine::Component {
    ENGINE_COMPONENT(AmmoRefillPop)
public:
    // Authored.
    Engine::Ref<Board::BallShooter> ballShooter;
    /// On the ball counter's text.
    Engine::Ref<TextPop> counterPop;

    void Awake() override {
        OnMoreBallsAddedHandle = Engine::Handler<int, int>([this](int, int) {
            if (TextPop* pop = counterPop.Get())
                pop->Pop();
        });
        if (auto* shooter = ballShooter.Get())
            Subscribe(shooter->OnMoreBallsAdded, OnMoreBallsAddedHandle);
    }

private:
    Engine::Handler<int, int> OnMoreBallsAddedHandle;
};

} // namespace MainGame::Feedback
