/*
 * Resolves one back press against what is on screen and tells the application whether a press
 * would be used. Update turns a released escape key into Back, which answers an open prompt,
 * closes a panel or shows a new prompt, in that order. WantsBack tests the same conditions without
 * acting, so the two must change together. The prompt's answer comes back through
 * OnAlertCompleted, which acts on the first button alone.
 */
#include "game/flow/AndroidBackButtonHandler.h"

#include "engine/app/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/AlertDialog.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h" // GameManager.h refers to it

namespace MainGame::Flow {

namespace {

bool OnTitle() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->GameState() == GameState::Prepare;
}

bool CanQuit() {
    const Engine::Application* application = Engine::Application::Current();
    // No application counts as able to quit, so the prompt is still offered.
    return !application || application->CanQuit();
}

} // namespace

bool AndroidBackButtonHandler::WantsBack() const {
    if (exitPrompt.Get())
        return true;
    if (const Framework::MenuLayer* menu = menuLayer.Get(); menu && menu->PanelOpen())
        return true;
    return !OnTitle() || CanQuit();
}

void AndroidBackButtonHandler::OnEnable() {
    // The application is remembered so that OnDisable withdraws from the same one; the lambda
    // holds this, so it must not stay registered once the handler is gone.
    if ((answering = Engine::Application::Current()))
        answering->BackWantedQuestion().Answer(this, [this] { return WantsBack(); });
}

void AndroidBackButtonHandler::OnDisable() {
    if (answering)
        answering->BackWantedQuestion().Withdraw(this);
    answering = nullptr;
}

void AndroidBackButtonHandler::Update() {
    if (Engine::Input::KeyReleasedThisFrame(Engine::Key::Escape))
        Back();
}

void AndroidBackButtonHandler::Back() {
    if (Engine::AlertDialog* open = exitPrompt.Get()) {
        open->Press(1);
        return;
    }
    // Closing a panel uses up the press; without the return the prompt would open as well.
    if (Framework::MenuLayer* menu = menuLayer.Get(); menu && menu->CloseTopPanel())
        return;
    if (WantsBack())
        ShowPrompt();
}

void AndroidBackButtonHandler::ShowPrompt() {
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
    Engine::Application* application = Engine::Application::Current();
    if (!application)
        return;
    // Where the application cannot end (a web page), "Yes" starts this scene afresh: its title.
    if (const Engine::Scene* scene = GetGameObject().GetScene())
        application->SetSceneAfterQuit(scene->Name());
    // Quit comes last, so the scene to reopen is already set when it runs.
    application->Quit();
}

} // namespace MainGame::Flow
