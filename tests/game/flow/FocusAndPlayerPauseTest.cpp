// Focus changes during a game, in the real main scene, as the player sees them: the pause panel and its
// Resume button, the pause button, and whether game time runs. The player's own pause survives the
// application leaving and coming back; a game that was running pauses while away and runs again after.

#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "framework/menu/MenuLayer.h"
#include "tests/support/CaseName.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct FocusCase {
    const char* name;
    bool pausedByPlayer;     // the player pressed the pause button first
    std::vector<bool> focus; // the focus notifications, in order
    bool pausedAfter;        // panel up with Resume, no pause button, time stopped
};

void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.name;
}

class FocusAndPlayerPause : public ::testing::TestWithParam<FocusCase> {};

bool Shown(const Engine::Ref<Engine::Button>& button) {
    return button && button->GetGameObject().ActiveInHierarchy();
}

TEST_P(FocusAndPlayerPause, MenuAndTimeScaleShowTheStateBeforeTheLossOnceFocusReturns) {
    const FocusCase& c = GetParam();
    Tests::MainScene game;
    game.StartGame();
    auto* menu = game.Find<Framework::MenuLayer>();
    ASSERT_NE(menu, nullptr);
    Engine::InputDriver input(game.app);
    const auto& widgets = menu->GetWidgets();
    if (c.pausedByPlayer) {
        ASSERT_TRUE(Shown(widgets.pause));
        input.Tap(widgets.pause->ScreenCenter());
        game.RunFrames(1);
        ASSERT_TRUE(menu->PausedByPlayer());
    }
    for (bool hasFocus : c.focus) {
        game.app.NotifyFocus(hasFocus);
        game.RunFrames(1);
    }

    const double before = Engine::Time::GameTime();
    game.RunFrames(10);
    const bool timeRuns = Engine::Time::GameTime() > before;
    EXPECT_EQ(Engine::Time::TimeScale(), c.pausedAfter ? 0.0f : 1.0f);
    EXPECT_EQ(timeRuns, !c.pausedAfter);
    ASSERT_NE(menu->PausePanel(), nullptr);
    EXPECT_EQ(menu->PausePanel()->ActiveInHierarchy(), c.pausedAfter) << "the pause panel";
    EXPECT_EQ(Shown(widgets.resume), c.pausedAfter) << "the Resume button";
    // The player's pause hides the pause button for as long as it lasts; otherwise the HUD keeps it.
    EXPECT_EQ(Shown(widgets.pause), !c.pausedByPlayer) << "the pause button";

    // Whatever paused the game, Resume brings it back to play.
    if (c.pausedAfter) {
        input.Tap(widgets.resume->ScreenCenter());
        game.RunFrames(1);
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(menu->PausePanel()->ActiveInHierarchy());
        EXPECT_TRUE(Shown(widgets.pause));
        // ... and a later return of focus does not undo that.
        game.app.NotifyFocus(true);
        game.RunFrames(1);
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(menu->PausePanel()->ActiveInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FocusAndPlayerPause,
    ::testing::Values(FocusCase{"PlayingFocusLost", false, {false}, true},
                      FocusCase{"PlayingFocusRegained", false, {false, true}, false},
                      FocusCase{"PlayingFocusLostTwice", false, {false, false}, true},
                      FocusCase{"PlayingFocusLostTwiceThenRegained", false, {false, false, true}, false},
                      FocusCase{"PausedFocusLost", true, {false}, true},
                      FocusCase{"PausedFocusRegained", true, {false, true}, true},
                      FocusCase{"PausedFocusLostTwice", true, {false, false}, true},
                      FocusCase{"PausedFocusLostTwiceThenRegained", true, {false, false, true}, true},
                      FocusCase{"PausedFocusRegainedWithoutALoss", true, {true}, true}),
    Tests::CaseName());

} // namespace
