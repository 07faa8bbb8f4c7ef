#pragma once
// AndroidBackButtonHandler: answers the device's back key (escape on a desktop) with an exit prompt. The
// first button quits the application; the second, or any other answer, lets the game go on.
//
// The key is checked every frame in Update. The prompt is the platform's two-button alert
// (Engine::AlertDialog); when the platform cannot show one (another alert is already open), the key does
// nothing.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace MainGame {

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
};

} // namespace MainGame
