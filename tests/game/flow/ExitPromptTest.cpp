// The back key asks before quitting: the prompt carries the authored texts in order, "No" lets the game go
// on, "Yes" quits; the prompt is answered through the input driver as a player's tap would.

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/AlertDialog.h"
#include "game/flow/AndroidBackButtonHandler.h"

#include <gtest/gtest.h>

using Engine::AlertDialog;
using Engine::Application;
using Engine::Scene;
using MainGame::Flow::AndroidBackButtonHandler;

namespace {

struct ExitScene : ::testing::Test {
    Application app;
    Engine::InputDriver input{app};
    AndroidBackButtonHandler* handler = nullptr;

    void SetUp() override {
        app.RegisterScene("Main", [this](Scene& scene) {
            handler = &scene.CreateGameObject("back").AddComponent<AndroidBackButtonHandler>();
        });
        app.LoadScene("Main");
        app.RunFrame(0.1f);
    }
    AlertDialog* PressBack() {
        input.PressKey(Engine::Key::Escape);
        app.RunFrame(0.1f);
        return AlertDialog::Open();
    }
    void Tap(AlertDialog& dialog, int button) {
        input.Tap(dialog.GetButton(button)->ScreenCenter());
        app.RunFrame(0.1f);
    }
};

TEST_F(ExitScene, TheBackKeyShowsThePromptWithItsTextsInOrder) {
    EXPECT_EQ(AlertDialog::Open(), nullptr);
    AlertDialog* dialog = PressBack();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Title(), "Exit Game");
    EXPECT_EQ(dialog->Message(), "Are you sure you want to exit?");
    EXPECT_EQ(dialog->GetButton(0)->Label(), "Yes");
    EXPECT_EQ(dialog->GetButton(1)->Label(), "No");
    EXPECT_LT(dialog->GetButton(0)->ScreenCenter().x, dialog->GetButton(1)->ScreenCenter().x)
        << "the first button is on the left";
}

TEST_F(ExitScene, TheBackKeyWhileThePromptIsUpAnswersNo) {
    AlertDialog* dialog = PressBack();
    ASSERT_NE(dialog, nullptr);
    int answer = -1;
    Engine::Handler<int> answered([&answer](int index) { answer = index; });
    dialog->OnCompleted.Add(answered);
    EXPECT_EQ(PressBack(), nullptr) << "the prompt is gone, and no other one stacks in its place";
    EXPECT_EQ(answer, 1) << "answered with the second button, \"No\"";
    EXPECT_FALSE(app.QuitRequested());
    app.RunFrame(0.1f);
    EXPECT_NE(PressBack(), nullptr) << "the next back press asks again";
}

TEST_F(ExitScene, NoLetsTheGameGoOnAndYesQuits) {
    AlertDialog* dialog = PressBack();
    ASSERT_NE(dialog, nullptr);
    Tap(*dialog, 1);
    EXPECT_FALSE(app.QuitRequested());
    EXPECT_EQ(AlertDialog::Open(), nullptr) << "the prompt goes away after an answer";

    dialog = PressBack();
    ASSERT_NE(dialog, nullptr) << "the prompt can be shown again";
    Tap(*dialog, 0);
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(ExitScene, EditedTextsChangeThePrompt) {
    handler->title = "Leave?";
    handler->message = "Your board will be lost.";
    handler->yesButton = "Leave";
    handler->noButton = "Stay";
    AlertDialog* dialog = PressBack();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Title(), "Leave?");
    EXPECT_EQ(dialog->Message(), "Your board will be lost.");
    EXPECT_EQ(dialog->GetButton(0)->Label(), "Leave");
    EXPECT_EQ(dialog->GetButton(1)->Label(), "Stay");
    Tap(*dialog, 0);
    EXPECT_TRUE(app.QuitRequested()) << "the first button quits whatever its label";
}

TEST_F(ExitScene, ThePromptTakesThePointerAwayFromTheWorld) {
    AlertDialog* dialog = PressBack();
    ASSERT_NE(dialog, nullptr);
    Engine::Button* hit = nullptr;
    const auto result = app.Events().Raycast(Engine::Vector2(30.0f, 30.0f), &hit);
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(result.gameObject, &dialog->GetGameObject()) << "the backdrop covers the screen";
}

} // namespace
