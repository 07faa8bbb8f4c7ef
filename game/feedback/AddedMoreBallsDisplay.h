#pragma once
// AddedMoreBallsDisplay: briefly shows "+N" when the shooter receives N more balls. The first refill after
// creation is the shooter's initial load of the game and is not announced.
//
// The notice's scene object carries a SelfDestruction of type Hide: showing the object starts its timer,
// which hides it again. A refill while the notice is shown only replaces the text.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/board/BallShooter.h"

namespace MainGame::Feedback {

class AddedMoreBallsDisplay : public Engine::Component {
    ENGINE_COMPONENT(AddedMoreBallsDisplay)
public:
    /// Authored references.
    Engine::Ref<Board::BallShooter> ballShooter;
    Engine::Ref<Engine::Text> addedMoreBallsText;

    /// Swallows the first call; afterwards sets "+<count>" and shows the notice.
    void DisplayText(int addedBallsCount);
    bool InitBoardFlag() const { return initBoardFlag; }

    /// Subscribes to the shooter's OnMoreBallsAdded.
    void Awake() override;
    /// Removes that handler.
    /// Adds a SelfDestruction (with a warning) to a notice object that has none.
    void OnValidate() override;

private:
    Engine::Handler<int, int> OnMoreBallsAddedHandle;
    bool initBoardFlag = false;
};

} // namespace MainGame::Feedback
