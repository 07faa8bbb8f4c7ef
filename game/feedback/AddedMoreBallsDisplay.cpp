/*
 * Turns the shooter's refill event into a notice: the handler made in Awake drops the event's
 * first argument and passes the second to DisplayText, which writes the text before it activates
 * the text's object.
 */
#include "game/feedback/AddedMoreBallsDisplay.h"

#include "engine/core/Log.h"
#include "game/board/BallShooter.h"
#include "game/feedback/SelfDestruction.h"

#include <string>

namespace MainGame::Feedback {

void AddedMoreBallsDisplay::Awake() {
    OnMoreBallsAddedHandle = Engine::Handler<int, int>([this](int, int added) { DisplayText(added); });
    if (auto* shooter = ballShooter.Get())
        Subscribe(shooter->OnMoreBallsAdded, OnMoreBallsAddedHandle);
}

void AddedMoreBallsDisplay::OnValidate() {
    Engine::Text* text = addedMoreBallsText.Get();
    // A SelfDestruction that is already there keeps its values, so repeated validation adds one at
    // most.
    if (!text || text->GetComponent<Feedback::SelfDestruction>())
        return;
    text->GetGameObject().AddComponent<Feedback::SelfDestruction>();
    Engine::Log::Warning("A SelfDestruction component was added into the addedMoreBallsText gameObject. "
                         "Please set the value on it.");
}

void AddedMoreBallsDisplay::DisplayText(int addedBallsCount) {
    // The flag flips before the text is looked up, so the first call is used up even with no text
    // assigned.
    if (!initBoardFlag) {
        initBoardFlag = true;
        return;
    }
    Engine::Text* text = addedMoreBallsText.Get();
    if (!text)
        return;
    std::string notice = "+";
    notice += std::to_string(addedBallsCount);
    text->SetText(std::move(notice));
    text->GetGameObject().SetActive(true);
}

} // namespace MainGame::Feedback
