#pragma once
// AndroidBackButtonHandler: answers the device's back key (escape on a desktop, the browser's back gesture)
// as a phone's back does, from the top of the screen down:
// - the exit prompt is up: it is answered with the second button ("No");
// - Settings or the Shop is open (authored `menuLayer`): that panel closes, as its own button does;
// - otherwise an exit prompt is shown. Its first button quits the application; the second, or any other
//   answer, lets the game go on. On the title of a platform that cannot quit (a web page), there is no
//   prompt: the back is not the game's, and the platform leaves the game as it leaves any page.
//
// The key is checked every frame in Update. While enabled, the handler answers the application's question
// whether the game wants the back now (Application::BackWanted). The prompt is the platform's two-button
// alert (Engine::AlertDialog), which holds the game still while it is up. When the platform cannot show a
// prompt (another alert is open), the key does nothing.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/AlertDialog.h"
#include "framework/menu/MenuLayer.h"

#include <string>

namespace Engine {
class Application;
}

namespace MainGame::Flow {

class AndroidBackButtonHandler : public Engine::Component {
    ENGINE_COMPONENT(AndroidBackButtonHandler)
public:
    std::string title = "Exit Game";
    std::string message = "Are you sure you want to exit?";
    std::string yesButton = "Yes";
    std::string noButton = "No";
    /// Authored: the menu whose Settings and Shop panels the back key closes; may be empty.
    Engine::Ref<Framework::MenuLayer> menuLayer;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Application* answering = nullptr; ///< the application it answers while enabled
    void OnAlertCompleted(int buttonIndex);
    /// Whether the back key is the game's now (see the class comment).
    bool WantsBack() const;
    void Back();
    void ShowPrompt();

    Engine::Ref<Engine::AlertDialog> exitPrompt; ///< the prompt this handler has up, if any
};

} // namespace MainGame::Flow
