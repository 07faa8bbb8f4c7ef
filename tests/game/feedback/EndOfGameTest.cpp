// The end of a game as the player sees it, in the real main scene: after the last shot the seconds until
// the board clears count down (and a refill takes the notice away with the game over), the cleared board's
// score is counted up, and only then does the game-over panel show, with the score no longer changing. And
// the first game's hint: shown until the first shot ever, then remembered; its finger pulls beside the
// shooter, clear of its balls and of the ball counter, and it hides while the player holds a drag.

#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/menu/MenuLayer.h"
#include "game/feedback/BoardClearTally.h"
#include "game/feedback/FirstShotHint.h"
#include "game/feedback/OutOfBallsNotice.h"
#include "game/feedback/RunningOutOfBallsWarning.h"
#include "game/input/PlayerInputHandler.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>

using MainGame::Feedback::BoardClearTally;
using MainGame::Feedback::FirstShotHint;
using MainGame::Feedback::OutOfBallsNotice;
using Tests::MainScene;

namespace {

// One ball in the shooter: the first shot is the last.
const std::string oneBall = R"({"ballShooterSetting": {"defaultAmmoSize": 1}})";

TEST(OutOfBallsNoticeTest, TheSecondsLeftCountDownToTheBoardClear) {
    MainScene scene(oneBall);
    scene.StartGame();
    auto& notice = *scene.Find<OutOfBallsNotice>();
    EXPECT_FALSE(notice.Showing());
    ASSERT_TRUE(scene.ShootWhenReady());
    ASSERT_TRUE(scene.Board().IsGameOverPending());
    EXPECT_TRUE(notice.Showing());
    std::vector<int> seen;
    bool cleared = false;
    Engine::Handler<> destroyed([&] { cleared = true; });
    scene.Board().OnBoardDestroyed.Add(destroyed);
    while (!cleared && Engine::Time::GameTime() < 30.0) {
        if (notice.Showing() && (seen.empty() || seen.back() != notice.SecondsShown()))
            seen.push_back(notice.SecondsShown());
        scene.RunFrames(1);
    }
    scene.Board().OnBoardDestroyed.Remove(destroyed);
    EXPECT_EQ(seen, (std::vector<int>{5, 4, 3, 2, 1})) << "whole seconds, with the board's own delay";
    EXPECT_FALSE(notice.Showing()) << "gone with the board";
}

TEST(OutOfBallsNoticeTest, ARefillTakesTheNoticeAwayWithTheGameOver) {
    MainScene scene(oneBall);
    scene.StartGame();
    auto& notice = *scene.Find<OutOfBallsNotice>();
    ASSERT_TRUE(scene.ShootWhenReady());
    scene.RunSeconds(2.0);
    ASSERT_TRUE(notice.Showing());
    scene.Shooter().AddAmmos(2); // a coin or an explosion
    EXPECT_FALSE(notice.Showing());
    EXPECT_FALSE(scene.Board().IsGameOverPending());
    scene.RunSeconds(5.0);
    EXPECT_FALSE(notice.Showing()) << "the countdown does not come back by itself";
}

TEST(OutOfBallsNoticeTest, TheRunningOutWarningLeavesTheNextBallBoxInSight) {
    MainScene scene;
    scene.StartGame();
    auto& warning = *scene.Find<MainGame::Feedback::RunningOutOfBallsWarning>();
    warning.UpdateWarningDisplay(3);
    scene.RunFrames(1); // the layout places the anchored text
    const Engine::Text& text = *warning.warningDisplayText;
    ASSERT_TRUE(text.GetGameObject().ActiveSelf());
    const Engine::Camera& camera = *Engine::Camera::Main();
    const Engine::Vector3 box = scene.Shooter().CommonSetting()->AmmoBoxPosition();
    // The box and the ball on it, corner to corner.
    for (const float dx : {-0.35f, 0.0f, 0.35f})
        for (const float dz : {-0.35f, 0.0f, 0.35f}) {
            const Engine::Vector3 at = camera.WorldToScreenPoint(box + Engine::Vector3(dx, 0.3f, dz));
            EXPECT_FALSE(text.Contains({at.x, at.y})) << "the warning covers the box at " << dx << ", " << dz;
        }
}

TEST(BoardClearTallyTest, TheGameOverPanelWaitsUntilTheClearedBoardIsCountedUp) {
    MainScene scene(oneBall);
    scene.StartGame();
    auto& tally = *scene.Find<BoardClearTally>();
    auto& menu = *scene.Find<Framework::MenuLayer>();
    ASSERT_TRUE(scene.ShootWhenReady());
    // The score at the end of the frame before the clear began: the balls have been at rest for seconds,
    // so all that the score gains from then on is the clear's.
    int lastFrameScore = scene.Keeper().CurrentScore();
    int before = -1, maxShown = 0, shownAtStart = -1;
    bool panelWhileCounting = false;
    ASSERT_TRUE(scene.RunUntil(
        [&] {
            if (tally.Pending() && before < 0) {
                before = lastFrameScore;
                shownAtStart = tally.ShownGain();
            }
            if (tally.Pending()) {
                maxShown = std::max(maxShown, tally.ShownGain());
                panelWhileCounting = panelWhileCounting || menu.Phase() == Framework::MenuPhase::Over;
            }
            lastFrameScore = scene.Keeper().CurrentScore();
            return menu.Phase() == Framework::MenuPhase::Over;
        },
        30.0));
    EXPECT_EQ(MainGame::Flow::GameManager::Instance()->GameState(), MainGame::Flow::GameState::GameOver);
    EXPECT_FALSE(panelWhileCounting);
    ASSERT_GE(before, 0) << "the tally counted";
    EXPECT_EQ(shownAtStart, 0) << "the count starts from nothing";
    const int final = scene.Keeper().CurrentScore();
    EXPECT_EQ(maxShown, final - before)
        << "the count reached the whole gain of the clear, its first ball too";
    EXPECT_GT(maxShown, 0);
    EXPECT_EQ(menu.GetWidgets().finalScore->GetText(), std::to_string(final));
    scene.RunSeconds(3.0);
    EXPECT_EQ(scene.Keeper().CurrentScore(), final) << "nothing changes behind the panel";
}

TEST(FirstShotHintTest, TheHintShowsUntilTheFirstShotEverAndIsRemembered) {
    MainScene scene;
    Engine::Preferences::DeleteKey(FirstShotHint::SeenKey);
    EXPECT_FALSE(scene.Find<FirstShotHint>()->Showing()) << "not on the title screen";
    scene.StartGame();
    EXPECT_TRUE(scene.Find<FirstShotHint>()->Showing());
    scene.RunSeconds(1.0);
    EXPECT_TRUE(scene.Find<FirstShotHint>()->Showing()) << "waiting does not dismiss it";
    ASSERT_TRUE(scene.ShootWhenReady());
    EXPECT_FALSE(scene.Find<FirstShotHint>()->Showing());
    EXPECT_EQ(Engine::Preferences::GetInt(FirstShotHint::SeenKey), 1) << "kept in the preference store";
    EXPECT_TRUE(Engine::Preferences::SaveRequested());

    // The next game is a new load of the scene: the hint stays away.
    const int first = MainGame::Flow::GameManager::Instance()->GetInstanceID();
    MainGame::Flow::GameManager::Instance()->RestartGame(0.0f);
    ASSERT_TRUE(scene.RunUntil(
        [&] {
            const MainGame::Flow::GameManager* now = MainGame::Flow::GameManager::Instance();
            return now && now->GetInstanceID() != first &&
                   now->GameState() == MainGame::Flow::GameState::Playing;
        },
        5.0));
    EXPECT_FALSE(scene.Find<FirstShotHint>()->Showing());
}

/// A circle on the screen, in pixels.
struct Disc {
    Engine::Vector2 centre;
    float radius;
};

Disc OnScreen(const MainGame::Balls::Ball& ball) {
    const Engine::Camera& camera = *Engine::Camera::Main();
    const Engine::Vector3 at = ball.GetTransform().Position();
    const float extent = ball.Renderer()->WorldBounds().extents.x;
    const Engine::Vector3 centre = camera.WorldToScreenPoint(at);
    const float radius =
        Engine::Math::Distance(camera.WorldToScreenPoint(at + Engine::Vector3(extent, 0, 0)), centre);
    return {{centre.x, centre.y}, radius};
}

bool Overlap(const Disc& a, const Disc& b) {
    return Engine::Math::Distance(Engine::Vector3(a.centre, 0.0f), Engine::Vector3(b.centre, 0.0f)) <
           a.radius + b.radius;
}

TEST(FirstShotHintTest, TheFingerPullsBesideTheShooterAlongItsArrowClearOfItsBallsAndTheCounter) {
    MainScene scene;
    Engine::Preferences::DeleteKey(FirstShotHint::SeenKey);
    scene.StartGame();
    auto& shooter = scene.Shooter();
    ASSERT_TRUE(scene.RunUntil(
        [&] { return shooter.IsShootable() && shooter.CurrentBall() && shooter.NextBall(); }, 5.0));
    const auto& hint = *scene.Find<FirstShotHint>();
    ASSERT_TRUE(hint.Showing());
    const float scale = Engine::Widget::Scale();
    const Disc balls[] = {OnScreen(*shooter.CurrentBall()), OnScreen(*shooter.NextBall())};
    // The counter's words: about two thirds of the font size per character shown (markup aside), one font
    // size high.
    const auto& counter = *Engine::Scene::Current()->Find("RemainedBallsText")->GetComponent<Engine::Text>();
    int shown = 0;
    bool inTag = false;
    for (const char ch : counter.GetText()) {
        inTag = ch == '<' || (inTag && ch != '>');
        shown += !inTag && ch != '>' ? 1 : 0;
    }
    const float wordsHalfWidth = 0.5f * 0.65f * counter.FontSize() * static_cast<float>(shown) * scale;
    const float wordsHalfHeight = 0.5f * counter.FontSize() * scale;
    ASSERT_FALSE(counter.GetText().empty());
    const auto& fingerRing = *Engine::Scene::Current()->Find("HintFingerRing")->GetComponent<Engine::Image>();
    const auto& arrow = *hint.arrow;

    float top = -1e9f, bottom = 1e9f;
    for (int frame = 0; frame < 60; ++frame) { // more than one press, pull and release
        scene.RunFrames(1);
        const Engine::Vector3 at = hint.finger->GetTransform().Position();
        const Disc finger{{at.x, at.y}, fingerRing.ScreenHalfSize().x};
        for (const Disc& ball : balls)
            EXPECT_FALSE(Overlap(finger, ball)) << "over a shooter's ball at frame " << frame;
        const Engine::Vector2 c = counter.ScreenCenter();
        EXPECT_FALSE(std::abs(at.x - c.x) < wordsHalfWidth + finger.radius &&
                     std::abs(at.y - c.y) < wordsHalfHeight + finger.radius)
            << "over the ball counter at frame " << frame;
        EXPECT_NEAR(arrow.ScreenCenter().x, at.x, 1.0f) << "the arrow runs down the finger's path";
        top = std::max(top, at.y);
        bottom = std::min(bottom, at.y);
    }
    EXPECT_GT(top - bottom, 80.0f * scale) << "the finger pulls a good way";
    EXPECT_NEAR(arrow.ScreenCenter().y + arrow.ScreenHalfSize().y, top, 2.0f) << "from the press";
    EXPECT_NEAR(arrow.ScreenCenter().y - arrow.ScreenHalfSize().y, bottom, 2.0f) << "to the release";
    EXPECT_NEAR(arrow.GetTransform().EulerAngles().z, 180.0f, 1e-3f) << "pointing down, the way of the pull";
}

TEST(FirstShotHintTest, TheHintHidesAndStandsStillWhileADragIsHeld) {
    MainScene scene;
    Engine::Preferences::DeleteKey(FirstShotHint::SeenKey);
    scene.StartGame();
    auto& input = *scene.Find<MainGame::Input::PlayerInputHandler>();
    auto& shooter = scene.Shooter();
    const auto& hint = *scene.Find<FirstShotHint>();
    ASSERT_TRUE(scene.RunUntil([&] { return shooter.IsShootable() && shooter.CurrentBall(); }, 5.0));
    ASSERT_TRUE(hint.Showing());

    const int ammo = shooter.RemainedAmmo();
    const Engine::Vector3 start{0.5f, 0.0f, -4.0f};
    input.OnStartDragging.Raise(start);
    EXPECT_FALSE(hint.Showing()) << "hidden as the drag begins";
    const Engine::Vector3 stopped = hint.finger->GetTransform().Position();
    for (int frame = 0; frame < 30; ++frame) {
        input.OnDragging.Raise(start, start - Engine::Vector3(0.0f, 0.0f, 0.01f * static_cast<float>(frame)));
        scene.RunFrames(1);
        ASSERT_FALSE(hint.Showing()) << "frame " << frame;
    }
    EXPECT_EQ(hint.finger->GetTransform().Position(), stopped)
        << "it does not animate behind the player's aim";

    // Too short to shoot: the hint comes back.
    input.OnEndDragging.Raise(start, start - Engine::Vector3(0.0f, 0.0f, 0.1f));
    EXPECT_EQ(shooter.RemainedAmmo(), ammo) << "no shot";
    EXPECT_TRUE(hint.Showing());
    scene.RunFrames(20);
    EXPECT_NE(hint.finger->GetTransform().Position(), stopped) << "moving again";

    // A drag that shoots: gone for good.
    input.OnStartDragging.Raise(start);
    input.OnEndDragging.Raise(start, start - Engine::Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(shooter.RemainedAmmo(), ammo - 1) << "a shot";
    EXPECT_FALSE(hint.Showing());
    scene.RunSeconds(2.0);
    EXPECT_FALSE(hint.Showing());
}

} // namespace
