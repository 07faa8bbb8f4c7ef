#include "game/flow/AndroidBackButtonHandler.h"

#include "engine/app/Application.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/AlertDialog.h"

namespace MainGame::Flow {

void AndroidBackButtonHandler::Update() {
    if (!Engine::Input::KeyReleasedThisFrame(Engine::Key::Escape))
        return;
    if (Engine::AlertDialog* open = exitPrompt.Get()) {
        open->Press(1);
        return;
    }
    Engine::AlertDialog* alert = Engine::AlertDialog::Show(title, message, yesButton, noButton);
    if (!alert)
        return;
    exitPrompt = alert;
    // The alert is its own scene object and may outlive this component.
    Engine::Ref<AndroidBackButtonHandler> self(this);
    alert->OnCompleted.Add(Engine::Handler<int>([self](int buttonIndex) {
        if (AndroidBackButtonHandler* handler = self.Get())
            handler->OnAlertCompleted(buttonIndex);
    }));
}

void AndroidBackButtonHandler::OnAlertCompleted(int buttonIndex) {
    if (buttonIndex != 0)
        return;
    if (Engine::Application* application = Engine::Application::Current())
        application->Quit();
}

} // namespace MainGame::Flow
