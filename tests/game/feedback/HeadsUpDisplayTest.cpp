// The heads-up texts of the main scene: the ammunition count and its markup, the low-ammunition warning in
// its singular and plural forms, and the refill notice that swallows the game's first load.

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/feedback/AddedMoreBallsDisplay.h"
#include "game/feedback/RemainedBallsDisplay.h"
#include "game/feedback/RunningOutOfBallsWarning.h"
#include "game/feedback/SelfDestruction.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>

using MainGame::Feedback::AddedMoreBallsDisplay;
using MainGame::Feedback::RemainedBallsDisplay;
using MainGame::Feedback::RunningOutOfBallsWarning;
using Tests::MainScene;

namespace {

bool Shown(const Engine::Text& text) {
    return text.GetGameObject().ActiveSelf();
}

TEST(RemainedBallsDisplayTest, TheCountIsShownWithItsMarkupAndZeroInRed) {
    MainScene scene;
    auto& display = *scene.Find<RemainedBallsDisplay>();
    Engine::Text& text = *display.remainedBallsText;
    struct Case {
        int remained;
        const char* text;
    };
    for (const Case c :
         {Case{12, "<size=25>x</size>12"}, Case{1, "<size=25>x</size>1"},
          Case{0, "<color=red><size=25>x</size>0</color>"}, Case{-1, "<color=red><size=25>x</size>0</color>"},
          Case{20, "<size=25>x</size>20"}}) {
        display.UpdateRemainedBallsText(c.remained);
        EXPECT_EQ(text.GetText(), c.text) << "remaining " << c.remained;
        EXPECT_FALSE(Shown(text)) << "an update never shows the text";
    }
    display.remainedBallsText = nullptr;
    display.UpdateRemainedBallsText(3); // a missing text changes nothing and does not fail
}

TEST(RemainedBallsDisplayTest, TheTextFollowsTheBoardAndTheShooter) {
    MainScene scene;
    auto& display = *scene.Find<RemainedBallsDisplay>();
    Engine::Text& text = *display.remainedBallsText;
    EXPECT_FALSE(Shown(text)) << "hidden until the board is created";

    std::vector<int> counts;
    Engine::Handler<MainGame::Balls::Ball&, int> shotHandle(
        [&](MainGame::Balls::Ball&, int remained) { counts.push_back(remained); });
    scene.StartGame();
    EXPECT_TRUE(Shown(text));
    EXPECT_EQ(text.GetText(), "<size=25>x</size>19") << "the initial load of 20, one in the box";
    scene.Shooter().OnABallWasShot.Add(shotHandle);
    ASSERT_TRUE(scene.ShootWhenReady());
    ASSERT_TRUE(scene.ShootWhenReady());
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(text.GetText(), "<size=25>x</size>" + std::to_string(counts.back()));
    scene.Shooter().OnABallWasShot.Remove(shotHandle);

    scene.Board().OnBoardDestroyed.Raise();
    EXPECT_FALSE(Shown(text)) << "hidden again with the board";
}

TEST(RunningOutOfBallsWarningTest, TheWarningShowsFromOneBallUpToItsRange) {
    struct Case {
        int range, remained;
        const char* text; // nullptr: hidden
    };
    const Case cases[] = {
        {5, 6, nullptr},
        {5, 5, "Only 5 balls left!!"},
        {5, 2, "Only 2 balls left!!"},
        {5, 1, "Only 1 ball left!!"},
        {5, 0, nullptr},
        {5, -3, nullptr},
        {1, 2, nullptr},
        {1, 1, "Only 1 ball left!!"},
        {10, 10, "Only 10 balls left!!"},
    };
    MainScene scene;
    auto& warning = *scene.Find<RunningOutOfBallsWarning>();
    Engine::Text& text = *warning.warningDisplayText;
    for (const Case& c : cases) {
        warning.warningRange = c.range;
        text.SetText("before");
        text.GetGameObject().SetActive(c.text == nullptr);
        warning.UpdateWarningDisplay(c.remained);
        EXPECT_EQ(Shown(text), c.text != nullptr) << "range " << c.range << ", remaining " << c.remained;
        if (c.text) {
            EXPECT_EQ(text.GetText(), c.text);
        }
    }
}

TEST(RunningOutOfBallsWarningTest, ShotsAndRefillsDriveTheWarning) {
    MainScene scene;
    auto& warning = *scene.Find<RunningOutOfBallsWarning>();
    Engine::Text& text = *warning.warningDisplayText;
    scene.StartGame();
    EXPECT_FALSE(Shown(text));
    auto& shooter = scene.Shooter();
    int announced = -1;
    Engine::Handler<MainGame::Balls::Ball&, int> shotHandle(
        [&](MainGame::Balls::Ball&, int remained) { announced = remained; });
    shooter.OnABallWasShot.Add(shotHandle);
    while (announced != 3) {
        ASSERT_TRUE(scene.ShootWhenReady());
        EXPECT_EQ(Shown(text), announced <= 5) << "after a shot announcing " << announced;
    }
    shooter.OnABallWasShot.Remove(shotHandle);
    EXPECT_EQ(text.GetText(), "Only 3 balls left!!");
    shooter.AddAmmos(4);
    EXPECT_FALSE(Shown(text)) << "a refill above the range hides it";
}

TEST(AddedMoreBallsDisplayTest, TheFirstRefillIsSwallowedAndLaterOnesShowPlusTheCount) {
    MainScene scene;
    auto& display = *scene.Find<AddedMoreBallsDisplay>();
    Engine::Text& notice = *display.addedMoreBallsText;
    const std::string authored = notice.GetText();
    scene.StartGame();
    EXPECT_TRUE(display.InitBoardFlag());
    EXPECT_FALSE(Shown(notice)) << "the initial load is not announced";
    EXPECT_EQ(notice.GetText(), authored);

    scene.Shooter().AddAmmos(3);
    EXPECT_TRUE(Shown(notice));
    EXPECT_EQ(notice.GetText(), "+3");
}

TEST(AddedMoreBallsDisplayTest, ARefillWhileShownReplacesTheTextAndTheFirstTimerStillHidesIt) {
    MainScene scene;
    auto& display = *scene.Find<AddedMoreBallsDisplay>();
    Engine::Text& notice = *display.addedMoreBallsText;
    const float delay = notice.GetComponent<MainGame::Feedback::SelfDestruction>()->DestructionDelayTime();
    scene.StartGame();
    const double shownAt = Engine::Time::GameTime();
    scene.Shooter().AddAmmos(2);
    scene.RunSeconds(delay * 0.5);
    scene.Shooter().AddAmmos(5);
    EXPECT_EQ(notice.GetText(), "+5");
    ASSERT_TRUE(scene.RunUntil([&] { return !Shown(notice); }, delay * 2.0));
    EXPECT_NEAR(Engine::Time::GameTime() - shownAt, delay, 2.0 * scene.app.FixedFrameDuration())
        << "hidden by the timer of the first showing";
}

TEST(AddedMoreBallsDisplayTest, ValidationAddsAMissingSelfDestructionWithAWarning) {
    MainScene scene;
    auto& display = *scene.Find<AddedMoreBallsDisplay>();
    Engine::LogCapture log;
    display.OnValidate();
    EXPECT_TRUE(log.Lines().empty()) << "the scene's notice already has one";

    Engine::GameObject& bare = Engine::Scene::Current()->CreateGameObject("bare");
    display.addedMoreBallsText = &bare.AddComponent<Engine::Text>();
    display.OnValidate();
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"A SelfDestruction component was added into the "
                                       "addedMoreBallsText gameObject. Please set the value on it."});
    auto* added = bare.GetComponent<MainGame::Feedback::SelfDestruction>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetDestructionType(), MainGame::Feedback::SelfDestruction::DestructionType::Hide);
    EXPECT_EQ(added->DestructionDelayTime(), 5.0f);

    display.addedMoreBallsText = nullptr;
    display.OnValidate();
    EXPECT_EQ(log.Warnings().size(), 1u) << "without a text there is nothing to check";
}

} // namespace
