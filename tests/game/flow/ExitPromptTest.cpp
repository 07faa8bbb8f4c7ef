// The back key asks before quitting: the prompt carries the authored texts in order, "No" lets the game go
// on, "Yes" quits; the prompt is answered through the input driver as a player's tap would.

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/AlertDialog.h"
#include "framework/menu/MenuLayer.h"
#include "game/flow/AndroidBackButtonHandler.h"
#include "tests/support/CaseName.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>

using Engine::AlertDialog;
using Engine::Application;
using Engine::Scene;
using MainGame::Flow::AndroidBackButtonHandler;

namespace {

// A scene that holds nothing but the back key handler, so whatever dialog appears was opened by
// it. Keys and taps go through the input driver and take effect in the frame that is run after
// them.
struct ExitScene : ::testing::Test {
    Application app;
    // Declared after `app` because it is constructed from it, and members are initialised in order
    // of declaration.
    Engine::InputDriver input{app};
    AndroidBackButtonHandler* handler = nullptr;

    // The handler is kept so that a test can edit its texts. One frame runs here so that the new
    // scene has been through a frame before the first key press.
    void SetUp() override {
        app.RegisterScene("Main", [this](Scene& scene) {
            handler = &scene.CreateGameObject("back").AddComponent<AndroidBackButtonHandler>();
        });
        app.LoadScene("Main");
        app.RunFrame(0.1f);
    }
    // Returns the dialog that is open after the key has been handled, or null if there is none.
    // Pressing back while a prompt is up closes it, so the second of two presses returns null.
    AlertDialog* PressBack() {
        input.PressKey(Engine::Key::Escape);
        app.RunFrame(0.1f);
        return AlertDialog::Open();
    }
    // Button 0 is the "Yes" side and button 1 the "No" side. The tap goes to the button's place on
    // the screen, so it also depends on layout and hit testing, unlike calling Press directly. The
    // dialog may be gone when this returns.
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
    // Starts at -1 so that a prompt that closes without answering can be told from one answered
    // with button 0.
    int answer = -1;
    Engine::Handler<int> answered([&answer](int index) { answer = index; });
    dialog->OnCompleted.Add(answered);
    // The same key press must not both close the prompt and open another, so null is expected here
    // rather than a new dialog.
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

    // The earlier pointer belongs to a dialog that has been answered and closed, so it is replaced
    // by the new one before any further use.
    dialog = PressBack();
    ASSERT_NE(dialog, nullptr) << "the prompt can be shown again";
    EXPECT_EQ(app.SceneAfterQuit(), "") << "nothing has quit yet";
    Tap(*dialog, 0);
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(app.SceneAfterQuit(), "Main") << "where a page cannot close, Yes leads to this scene's title";
}

TEST_F(ExitScene, EditedTextsChangeThePrompt) {
    // The texts are changed after the scene was loaded and before the key press, so the handler
    // has to read them when it shows the prompt, not when it is created.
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
    // The point is away from the buttons, so `hit` stays null. The raycast must still return the
    // dialog's own object, because that is what keeps a tap beside the buttons from reaching the
    // game behind.
    const auto result = app.Events().Raycast(Engine::Vector2(30.0f, 30.0f), &hit);
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(result.gameObject, &dialog->GetGameObject()) << "the backdrop covers the screen";
}

} // namespace

// The back key in the real main scene: it closes Settings and the Shop, asks before leaving a game, and
// holds the game still while it asks.
namespace {

// What the player has on screen when the back key is pressed. The test's switch turns each value
// into the menu calls that lead there.
enum class Where { Title, TitleSettings, Shop, Playing, PausedSettings };

struct BackCase {
    const char* name;
    Where where;
    bool canQuit;        // a window (true) or a web page (false)
    bool promptExpected; // the exit prompt comes up
    bool wantedAfter;    // the game still claims the back key once it was answered
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKeyInTheGame : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyInTheGame, ClosesThePanelOnTopOrAsksOrLeavesTheBackToThePlatform) {
    const BackCase& c = GetParam();
    Tests::MainScene game;
    // Set before anything is opened, since whether the application can quit decides if the bare
    // title claims the back key.
    game.app.SetCanQuit(c.canQuit);
    auto& menu = *game.Find<Framework::MenuLayer>();
    switch (c.where) {
    case Where::Title:
        break;
    case Where::TitleSettings:
        menu.OpenSettings();
        break;
    case Where::Shop:
        menu.OpenShop();
        break;
    case Where::Playing:
        game.StartGame();
        break;
    case Where::PausedSettings:
        game.StartGame();
        menu.Pause();
        menu.OpenSettings();
        break;
    }
    game.RunFrames(1);
    // False in just one situation: the title with nothing open, in an application that cannot
    // quit. PageTitle expects false, while WindowTitle and PageShop expect true.
    EXPECT_EQ(game.app.BackWanted(), !(c.where == Where::Title && !c.canQuit))
        << "a web page's bare title leaves the back to the browser";

    // The key is sent even where the game does not claim it, so the PageTitle case also checks
    // that a stray press brings up no prompt.
    Engine::InputDriver(game.app).PressKey(Engine::Key::Escape);
    game.RunFrames(1);
    EXPECT_EQ(AlertDialog::Open() != nullptr, c.promptExpected);
    EXPECT_FALSE(menu.PanelOpen()) << "Settings and the Shop close as their own buttons close them";
    EXPECT_EQ(menu.PausedByPlayer(), c.where == Where::PausedSettings) << "the pause panel stays under them";
    // Cases with a prompt answer "No", which is why QuitRequested must be false at the end in
    // every case.
    if (AlertDialog* dialog = AlertDialog::Open())
        dialog->Press(1);
    game.RunFrames(1);
    // Closing a panel can change the claim. PageTitleSettings wants the key while Settings is open
    // and gives it up on the bare title afterwards; PagePausedSettings keeps it because a game is
    // still in progress.
    EXPECT_EQ(game.app.BackWanted(), c.wantedAfter);
    EXPECT_FALSE(game.app.QuitRequested());
}

// The three flags are canQuit, promptExpected and wantedAfter. WindowTitle and PagePlaying are the
// two cases that bring up the prompt.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyInTheGame,
    ::testing::Values(BackCase{"PageTitle", Where::Title, false, false, false},
                      BackCase{"WindowTitle", Where::Title, true, true, true},
                      BackCase{"PageTitleSettings", Where::TitleSettings, false, false, false},
                      BackCase{"PageShop", Where::Shop, false, false, false},
                      BackCase{"PagePlaying", Where::Playing, false, true, true},
                      BackCase{"PagePausedSettings", Where::PausedSettings, false, false, true}),
    Tests::CaseName());

// The two flags are crossed into four cases, because the prompt, the player's pause and a lost
// focus each stop time and must not undo one another.
struct HoldCase {
    const char* name;
    bool pausedByPlayer;
    bool focusLostUnderPrompt;
};

void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.name;
}

class ExitPromptHoldsTheGame : public ::testing::TestWithParam<HoldCase> {};

TEST_P(ExitPromptHoldsTheGame, NoGameTimePassesUnderThePromptAndNoGivesTheGameBackAsItWas) {
    const HoldCase& c = GetParam();
    Tests::MainScene game;
    game.StartGame();
    auto& menu = *game.Find<Framework::MenuLayer>();
    if (c.pausedByPlayer)
        menu.Pause();
    game.RunFrames(2);
    // This is 1 in a running game and 0 after the player's pause. Comparing with it later, rather
    // than with 1, lets one check cover both kinds of case.
    const float scaleBefore = Engine::Time::TimeScale();

    Engine::InputDriver(game.app).PressKey(Engine::Key::Escape);
    game.RunFrames(1);
    AlertDialog* dialog = AlertDialog::Open();
    ASSERT_NE(dialog, nullptr);
    // Taken once the prompt is up, so the frame that handled the key press is not counted against
    // it.
    const double shown = Engine::Time::GameTime();
    // The focus comes back while the prompt is still open. Its return must not start the clock
    // again, which the time checks below would reveal.
    if (c.focusLostUnderPrompt) {
        game.app.NotifyFocus(false);
        game.RunFrames(1);
        game.app.NotifyFocus(true);
    }
    // Longer than the out-of-balls countdown and the game-over wait together.
    for (int i = 0; i < 8 * 60; ++i)
        game.app.RunFrame(game.app.FixedFrameDuration());
    // An exact comparison works although the times are floating point: at a scale of zero nothing
    // is added to the game time.
    EXPECT_EQ(Engine::Time::GameTime(), shown) << "the game stood still while the player read the question";
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);

    // The prompt has stayed open through all those frames, so the pointer taken earlier still
    // refers to it.
    Engine::InputDriver(game.app).Tap(dialog->GetButton(1)->ScreenCenter());
    game.RunFrames(2);
    EXPECT_EQ(AlertDialog::Open(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), scaleBefore) << "No gives the game back as it was";
    EXPECT_EQ(menu.PausedByPlayer(), c.pausedByPlayer);
    // Had time passed under the prompt, the game could have ended meanwhile; it must still be in
    // play.
    EXPECT_EQ(MainGame::Flow::GameManager::Instance()->GameState(), MainGame::Flow::GameState::Playing);
}

// The names give the state before the prompt and whether focus was lost under it.
INSTANTIATE_TEST_SUITE_P(Cases, ExitPromptHoldsTheGame,
                         ::testing::Values(HoldCase{"Running", false, false},
                                           HoldCase{"PausedByThePlayer", true, false},
                                           HoldCase{"RunningWithAFocusLossUnderThePrompt", false, true},
                                           HoldCase{"PausedWithAFocusLossUnderThePrompt", true, true}),
                         Tests::CaseName());

} // namespace
