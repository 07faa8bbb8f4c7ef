// Drags that meet the interface, in the real main scene through the pointer and the event system: the
// points passed on are board points even when the pointer is over a widget, and no shot comes of a drag
// released while the game is paused or the exit prompt is up.

#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/AlertDialog.h"
#include "framework/menu/MenuLayer.h"
#include "game/balls/Ball.h"
#include "game/board/AimArrow.h"
#include "game/board/AimPath.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::Vector3;

/// A game in play whose shooter is ready, with a record of its shots.
class DragOverOverlays : public ::testing::Test {
protected:
    void SetUp() override {
        game.StartGame();
        ASSERT_TRUE(
            game.RunUntil([&] { return game.Shooter().IsShootable() && game.Shooter().CurrentBall(); }, 5.0));
        shotHandle = Engine::Handler<MainGame::Balls::Ball&, int>([this](MainGame::Balls::Ball& ball, int) {
            shots.push_back(ball.GetComponent<Engine::Rigidbody>()->Velocity());
        });
        game.Shooter().OnABallWasShot.Add(shotHandle);
    }
    void TearDown() override { game.Shooter().OnABallWasShot.Remove(shotHandle); }

    static Vector2 Screen(const Vector3& world) {
        const Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    /// Presses in front of the barrel and pulls straight back by 1.5 (a shot along +z).
    void PressAndPullBack() {
        input.Press(Screen(press));
        game.RunFrames(1);
        input.Move(Screen(press - Vector3(0.0f, 0.0f, 1.5f)));
        game.RunFrames(1);
    }
    void MoveAndRelease(const Vector2& screen) {
        input.Move(screen);
        game.RunFrames(1);
        input.Release(screen);
        game.RunFrames(1);
    }
    Framework::MenuLayer& Menu() { return *game.Find<Framework::MenuLayer>(); }

    Tests::MainScene game;
    Engine::InputDriver input{game.app};
    const Vector3 press{0.0f, 0.0f, -3.0f};
    std::vector<Vector3> shots; // the velocity of each shot ball
    Engine::Handler<MainGame::Balls::Ball&, int> shotHandle;
};

TEST_F(DragOverOverlays, AReleaseOverThePauseButtonShootsFromTheLastBoardPoint) {
    PressAndPullBack();
    const auto& pause = Menu().GetWidgets().pause;
    ASSERT_TRUE(pause && pause->GetGameObject().ActiveInHierarchy());
    MoveAndRelease(pause->ScreenCenter());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].x, 0.0f, 0.05f) << "straight ahead, as pulled on the board";
    EXPECT_GT(shots[0].z, 0.0f);
    EXPECT_FALSE(Menu().PausedByPlayer()) << "the release is not a tap on the button";
}

TEST_F(DragOverOverlays, AReleaseOverTheExitPromptsBackdropFiresNothing) {
    PressAndPullBack();
    input.PressKey(Engine::Key::Escape);
    game.RunFrames(1);
    Engine::AlertDialog* dialog = Engine::AlertDialog::Open();
    ASSERT_NE(dialog, nullptr);
    // A corner of the screen: the prompt's backdrop, away from its buttons.
    MoveAndRelease({5.0f, 5.0f});
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(Engine::AlertDialog::Open(), dialog) << "the prompt waits for its answer";
}

TEST_F(DragOverOverlays, AReleaseAfterAFocusLossPauseFiresNothingAndPlayGoesOnAfter) {
    PressAndPullBack();
    game.app.NotifyFocus(false);
    game.RunFrames(1);
    ASSERT_EQ(Engine::Time::TimeScale(), 0.0f);
    MoveAndRelease(Screen(press - Vector3(0.0f, 0.0f, 2.0f)));
    EXPECT_TRUE(shots.empty());

    game.app.NotifyFocus(true);
    game.RunFrames(1);
    PressAndPullBack();
    MoveAndRelease(Screen(press - Vector3(0.0f, 0.0f, 1.5f)));
    EXPECT_EQ(shots.size(), 1u) << "the next drag after the return shoots";
}

TEST_F(DragOverOverlays, ATouchTheSystemCancelsDropsTheAimAndFiresNothing) {
    auto* path = game.Find<MainGame::Board::AimPath>();
    auto* arrow = game.Find<MainGame::Board::AimArrow>();
    ASSERT_TRUE(path && arrow && arrow->aimArrow);
    PressAndPullBack();
    game.RunFrames(1);
    ASSERT_GT(path->ShownDots(), 0);
    ASSERT_TRUE(arrow->aimArrow->GetGameObject().ActiveSelf());
    // The notification shade came down mid-aim: the browser cancels the touch, far down the screen.
    game.app.Events().PushPointerCancel(0, {10.0f, 1.0f});
    game.RunFrames(2);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(path->ShownDots(), 0) << "the path hides";
    EXPECT_FALSE(arrow->aimArrow->GetGameObject().ActiveSelf()) << "the arrow hides";

    PressAndPullBack();
    MoveAndRelease(Screen(press - Vector3(0.0f, 0.0f, 1.5f)));
    EXPECT_EQ(shots.size(), 1u) << "the next drag shoots";
}

TEST_F(DragOverOverlays, APressOnAWidgetIsNoBoardDrag) {
    const auto& pause = Menu().GetWidgets().pause;
    input.Press(pause->ScreenCenter());
    game.RunFrames(1);
    MoveAndRelease(Screen(press - Vector3(0.0f, 0.0f, 2.0f)));
    EXPECT_TRUE(shots.empty());
}

} // namespace
