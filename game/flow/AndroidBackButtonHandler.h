#pragma once
// AndroidBackButtonHandler: answers the device's back key (escape on a desktop) with an exit prompt. The
// first button quits the application; the second, or any other answer, lets the game go on.
//
// The key is checked every frame in Update. The prompt is the platform's two-button alert
// (Engine::AlertDialog). The back key while the prompt is up answers it with the second button ("No"), as
// backing out of a dialog does on a phone. When the platform cannot show a prompt (another alert is open),
// the key does nothing.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/AlertDialog.h"

#include <string>

namespace MainGame::Flow {

class AndroidBackButtonHandler : public Engine::Component {
    ENGINE_COMPONENT(AndroidBackButtonHandler)
public:
    std::string title = "Exit Game";
    std::string message = "Are you sure you want to exit?";
    std::string yesButton = "Yes";
    std::string noButton = "No";

    void Update() override;

private:
    void OnAlertCompleted(int buttonIndex);

    Engine::Ref<Engine::AlertDialog> exitPrompt; ///< the prompt this handler has up, if any
};

} // namespace MainGame::Flow
