// The pause panel and the time-scale pause follow focus and pause notifications; whichever came last wins,
// and a time scale of 0 freezes scaled waits and game time.

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/flow/GamePauseMenu.h"
#include "game/flow/TimeScalePause.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

using Engine::Application;
using Engine::Scene;
using Engine::Time;
using MainGame::Flow::GamePauseMenu;
using MainGame::Flow::TimeScalePause;

namespace {

// Builds a small scene holding the two pause components and a half-second scaled wait, sends the
// application focus and pause notifications, and checks the time scale, the panel's active flag
// and the wait. PauseScene does the setup in its constructor, so a test starts with the scene
// loaded and one frame already run. The parameterized test replays a list of notes from a Sequence
// row, while the plain tests run further frames to watch time pass. The time scale is read through
// static functions of Time, not through the fixture.
struct Waiter : Engine::Component {
    ENGINE_COMPONENT(Waiter)
public:
    bool done = false;
    void Start() override { StartTask(Wait()); }
    Engine::Task Wait() {
        co_await Engine::Seconds(0.5f);
        done = true;
    }
};

struct PauseScene {
    Application app;
    Engine::GameObject* panel = nullptr;
    Waiter* waiter = nullptr;

    explicit PauseScene(bool withPanel = true) {
        // The builder captures this and fills in panel and waiter, so the fixture has to stay at
        // the address where it was constructed.
        app.RegisterScene("Main", [this, withPanel](Scene& scene) {
            Engine::GameObject& shell = scene.CreateGameObject("shell");
            shell.AddComponent<TimeScalePause>();
            auto& menu = shell.AddComponent<GamePauseMenu>();
            // Without a panel the pointer stays null, so a test that passes false must not
            // dereference it.
            if (withPanel) {
                panel = &scene.CreateGameObject("pausePanel");
                // The panel starts hidden, so a row that expects a pause passes only if something
                // shows it.
                panel->SetActive(false);
                menu.SetPausePanel(panel);
            }
            waiter = &scene.CreateGameObject("waiter").AddComponent<Waiter>();
        });
        app.LoadScene("Main");
        app.RunFrame(0.1f);
    }
};

enum class Note { LoseFocus, GainFocus, Pause, Resume };

struct Sequence {
    const char* name;
    std::vector<Note> notes;
    bool paused; // expected state after the last notification
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const Sequence& c, std::ostream* os) {
    *os << c.name;
}

class PauseSequenceTest : public ::testing::TestWithParam<Sequence> {};

TEST_P(PauseSequenceTest, TheLastNotificationDecidesPanelAndTimeScale) {
    PauseScene fixture;
    // No frame runs between or after the notifications, so each must take effect during the call
    // itself.
    for (Note note : GetParam().notes) {
        switch (note) {
        case Note::LoseFocus:
            fixture.app.NotifyFocus(false);
            break;
        case Note::GainFocus:
            fixture.app.NotifyFocus(true);
            break;
        case Note::Pause:
            fixture.app.NotifyPause(true);
            break;
        case Note::Resume:
            fixture.app.NotifyPause(false);
            break;
        }
    }
    const bool paused = GetParam().paused;
    EXPECT_EQ(Time::TimeScale(), paused ? 0.0f : 1.0f);
    EXPECT_EQ(fixture.panel->ActiveSelf(), paused);
}

INSTANTIATE_TEST_SUITE_P(
    Notifications, PauseSequenceTest,
    ::testing::Values(Sequence{"LoseFocus", {Note::LoseFocus}, true},
                      Sequence{"LoseThenGainFocus", {Note::LoseFocus, Note::GainFocus}, false},
                      Sequence{"Pause", {Note::Pause}, true},
                      Sequence{"PauseThenResume", {Note::Pause, Note::Resume}, false},
                      Sequence{"PauseThenGainFocus", {Note::Pause, Note::GainFocus}, false},
                      Sequence{"LoseFocusThenResume", {Note::LoseFocus, Note::Resume}, false},
                      Sequence{"ResumeThenLoseFocus", {Note::Resume, Note::LoseFocus}, true}),
    Tests::CaseName());

TEST(PauseTest, LosingFocusFreezesScaledTimeAndWaitsUntilFocusReturns) {
    PauseScene fixture;
    const double before = Time::GameTime();
    fixture.app.NotifyFocus(false);
    // Twenty frames of 0.1 s offer 2 s of unscaled time, four times the 0.5 s wait, so a wait that
    // ignored the time scale would have finished.
    for (int i = 0; i < 20; ++i)
        fixture.app.RunFrame(0.1f);
    EXPECT_EQ(Time::GameTime(), before) << "no scaled time passes while paused";
    EXPECT_FALSE(fixture.waiter->done) << "a scaled wait does not run out while paused";

    fixture.app.NotifyFocus(true);
    // Six frames give 0.6 s, enough for the whole 0.5 s wait with a frame to spare for rounding.
    for (int i = 0; i < 6; ++i)
        fixture.app.RunFrame(0.1f);
    EXPECT_TRUE(fixture.waiter->done);
}

TEST(PauseTest, WithoutAPanelThePauseMenuDoesNothing) {
    PauseScene fixture(false);
    fixture.app.NotifyPause(true);
    fixture.app.RunFrame(0.1f);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the time-scale pause works on its own";
}

} // namespace
