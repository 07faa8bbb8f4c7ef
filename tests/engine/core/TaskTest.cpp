// Frame tasks: first step at once, scaled waits, time scale 0, end of frame, stopping, and ending with the
// owner.

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

using Engine::Application;
using Engine::Scene;
using Engine::Task;
using Engine::TaskHandle;
using Engine::Time;

namespace {

// Its tasks and its Update write to one log with the frame number, so a test can read both the
// frame in which a task resumed and its place relative to Update.
struct Runner : Engine::Component {
    ENGINE_COMPONENT(Runner)
public:
    std::vector<std::string> log;

    Task WaitSeconds(float seconds) {
        // Runs inside StartTask, before the first wait. The second line records the frame in which
        // the wait ended.
        log.push_back("begin");
        co_await Engine::Seconds(seconds);
        log.push_back("after " + std::to_string(Time::FrameCount()));
    }
    Task Forever() {
        // Ends only by being stopped, which makes it a handy probe for whether a task is still
        // alive.
        while (true) {
            co_await Engine::NextFrame();
            log.push_back("frame " + std::to_string(Time::FrameCount()));
        }
    }
    Task EndOfFrameThenNext() {
        co_await Engine::EndOfFrame();
        log.push_back("end " + std::to_string(Time::FrameCount()));
        co_await Engine::EndOfFrame();
        log.push_back("end " + std::to_string(Time::FrameCount()));
    }
    // With 0 frames the loop is skipped and the exception is thrown in the first step; with a
    // higher count it is thrown on a later resume.
    Task ThrowAfter(int frames) {
        for (int i = 0; i < frames; ++i)
            co_await Engine::NextFrame();
        throw std::runtime_error("the board ran out of cells");
    }
    Task StopsItsOwnersTasks() {
        co_await Engine::NextFrame();
        StopAllTasks(); // this one included, while it runs
        log.push_back("stopped all");
        // The task is suspended here after having been stopped, and must not be resumed: "never"
        // would show that it was.
        co_await Engine::NextFrame();
        log.push_back("never");
    }
    void Update() override { log.push_back("update " + std::to_string(Time::FrameCount())); }
};

class TaskTest : public Tests::SceneFixture {
protected:
    void SetUp() override {
        app.RegisterScene("Main", [this](Scene& scene) {
            runner = &scene.CreateGameObject("runner").AddComponent<Runner>();
        });
        app.LoadScene("Main");
        // The frame count is 1 after this, so the first frame a test runs itself is frame 2, and
        // the expected lines count from there.
        app.RunFrame(0.1f); // frame 1: Start and the first Update
        runner->log.clear();
    }
    Application& app = App();
    Runner* runner = nullptr;
};

TEST_F(TaskTest, FirstStepRunsAtOnceAndSecondsCountScaledTime) {
    runner->StartTask(runner->WaitSeconds(0.25f));
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
    app.RunFrame(0.1f); // 0.1
    app.RunFrame(0.1f); // 0.2
    // The three lines are "begin", "update 2" and "update 3".
    EXPECT_EQ(runner->log.size(), 3u) << "still waiting after two frames";
    app.RunFrame(0.1f); // 0.3 >= 0.25: resumes after this frame's Update
    EXPECT_EQ(runner->log.back(), "after 4");
    EXPECT_EQ(runner->log[runner->log.size() - 2], "update 4");
}

TEST_F(TaskTest, ZeroSecondsWaitsForTheNextFrame) {
    runner->StartTask(runner->WaitSeconds(0.0f));
    // Even a wait of zero seconds suspends the task, so only "begin" has been written so far.
    EXPECT_EQ(runner->log.size(), 1u) << "never resumes in the frame it began waiting";
    app.RunFrame(0.1f);
    EXPECT_EQ(runner->log.back(), "after 2");
}

TEST_F(TaskTest, TimeScaleZeroFreezesScaledWaitsButNotNextFrame) {
    runner->StartTask(runner->WaitSeconds(0.05f));
    auto ticking = runner->StartTask(runner->Forever());
    // The time scale is shared state and not part of the fixture; it is set back to 1 further
    // down, which also lets the scaled wait go on.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i)
        app.RunFrame(0.1f);
    EXPECT_TRUE(std::none_of(runner->log.begin(), runner->log.end(),
                             [](const std::string& line) { return line.starts_with("after"); }));
    // Frames 2 to 6 each resume the NextFrame task, while five frames of 0.1 add nothing to the
    // scaled wait of 0.05.
    EXPECT_EQ(std::count_if(runner->log.begin(), runner->log.end(),
                            [](const std::string& line) { return line.starts_with("frame"); }),
              5);
    Time::SetTimeScale(1.0f);
    app.RunFrame(0.1f);
    // The sixth frame run here is frame 7. Its 0.1 of scaled time covers the 0.05 in one go.
    EXPECT_NE(std::find(runner->log.begin(), runner->log.end(), "after 7"), runner->log.end());
    EXPECT_TRUE(ticking.IsRunning());
}

TEST_F(TaskTest, EndOfFrameResumesInThisFrameThenTheNext) {
    runner->StartTask(runner->EndOfFrameThenNext());
    app.RunFrame(0.1f);
    app.RunFrame(0.1f);
    // The first wait begins between frames and ends in frame 2, after Update. The second begins
    // during the end phase of frame 2 and is not served in that same phase, but in frame 3.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"update 2", "end 2", "update 3", "end 3"}));
}

TEST_F(TaskTest, EachWaitStillResumesAfterTasksOfOtherWaitsEndedOrWereStoppedInEveryWay) {
    // Tasks of every wait end in turn (finished, stopped while waiting, stopping themselves while they
    // run); a wait of each kind begun afterwards in reused slots still resumes in its phase.
    TaskHandle ending = runner->StartTask(runner->EndOfFrameThenNext());
    TaskHandle ticking = runner->StartTask(runner->Forever());
    TaskHandle waiting = runner->StartTask(runner->WaitSeconds(10.0f));
    // Started last and resumed in the next frame, where it stops its three siblings and itself.
    runner->StartTask(runner->StopsItsOwnersTasks());
    app.RunFrame(0.1f); // frame 2: the last one stops all four
    EXPECT_FALSE(ending.IsRunning() || ticking.IsRunning() || waiting.IsRunning());
    // Writes "end 3" in the next frame and then waits again, which is why "end 4" is expected
    // below.
    runner->StartTask(runner->EndOfFrameThenNext());
    app.RunFrame(0.1f); // frame 3: one at the end of this frame
    // Started and stopped at once, so it ends while waiting and never writes a line.
    runner->StopTask(runner->StartTask(runner->Forever()));
    runner->StartTask(runner->WaitSeconds(0.1f));
    runner->log.clear();
    app.RunFrame(0.1f); // frame 4
    // Shows the order of the phases within one frame: Update, then the timed wait, whose 0.1 is
    // covered by this single frame, then the end of the frame.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"update 4", "after 4", "end 4"}));
    runner->StartTask(runner->Forever());
    runner->log.clear();
    app.RunFrame(0.1f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"update 5", "frame 5"}));
}

TEST_F(TaskTest, StoppingByHandleAndStoppingTwice) {
    TaskHandle ticking = runner->StartTask(runner->Forever());
    app.RunFrame(0.1f);
    runner->StopTask(ticking);
    EXPECT_FALSE(ticking.IsRunning());
    runner->StopTask(ticking); // a stopped task: nothing happens
    // An empty handle names no task, and stopping it is allowed.
    runner->StopTask(TaskHandle{});
    runner->log.clear();
    app.RunFrame(0.1f);
    // Only Update is left in the log; the stopped task does not write "frame 3".
    EXPECT_EQ(runner->log, (std::vector<std::string>{"update 3"}));

    TaskHandle finished = runner->StartTask(runner->WaitSeconds(0.0f));
    app.RunFrame(0.1f);
    EXPECT_FALSE(finished.IsRunning());
    // This task ended by itself and was not stopped, which is a different way to reach a handle
    // whose task is over.
    runner->StopTask(finished);
}

TEST_F(TaskTest, TasksEndWhenTheOwnerIsDeactivatedOrDestroyed) {
    TaskHandle ticking = runner->StartTask(runner->Forever());
    runner->GetGameObject().SetActive(false);
    // Deactivating ends the task within the call, without a frame.
    EXPECT_FALSE(ticking.IsRunning());
    runner->GetGameObject().SetActive(true);
    app.RunFrame(0.1f);
    EXPECT_TRUE(std::none_of(runner->log.begin(), runner->log.end(), [](const std::string& line) {
        return line.starts_with("frame");
    })) << "reactivating does not revive a task";

    ticking = runner->StartTask(runner->Forever());
    Engine::Destroy(runner->GetGameObject());
    EXPECT_TRUE(ticking.IsRunning())
        << "a deferred destroy ends the task with the object, at the end of the frame";
    app.RunFrame(0.1f);
    EXPECT_FALSE(ticking.IsRunning());
}

// However a component's earlier tasks ended (finished, stopped by handle, stopped from inside while running),
// ending it still stops every task it owns at that moment, and only those; a copy owns none of the
// original's.
TEST_F(TaskTest, EndingAComponentStopsTheTasksItOwnsNowWhateverEndedBefore) {
    // A second Runner on the same object, to show that tasks belong to a component and not to its
    // object.
    Runner& other = runner->GetGameObject().AddComponent<Runner>();
    TaskHandle othersTask = other.StartTask(other.Forever());

    // Three tasks that end in three ways: this one finishes, the next is stopped by handle, and
    // the last stops itself while it runs.
    TaskHandle finished = runner->StartTask(runner->WaitSeconds(0.0f));
    TaskHandle byHandle = runner->StartTask(runner->Forever());
    TaskHandle selfStopping = runner->StartTask(runner->StopsItsOwnersTasks());
    runner->StopTask(byHandle);
    app.RunFrame(0.1f);
    ASSERT_FALSE(finished.IsRunning());
    ASSERT_FALSE(selfStopping.IsRunning());
    ASSERT_TRUE(othersTask.IsRunning()) << "stopping one component's tasks leaves another's";
    // The self-stopping task was suspended once more after StopAllTasks and has not been resumed
    // since.
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "never"), 0);

    Runner& copy = Engine::Instantiate(*runner, Engine::Vector3(0.0f), Engine::Quaternion(1, 0, 0, 0));
    TaskHandle copysTask = copy.StartTask(copy.Forever());
    TaskHandle first = runner->StartTask(runner->Forever());
    TaskHandle second = runner->StartTask(runner->Forever());
    // Called on the original after the copy has started a task of its own; only the two tasks just
    // started on the original may end.
    runner->StopAllTasks();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(copysTask.IsRunning());

    TaskHandle third = runner->StartTask(runner->Forever());
    Engine::DestroyImmediate(copy.GetGameObject());
    // The immediate destroy ends the copy's task without waiting for a frame, and leaves the
    // original's third task running.
    EXPECT_FALSE(copysTask.IsRunning());
    EXPECT_TRUE(third.IsRunning());
    Engine::DestroyImmediate(runner->GetGameObject());
    EXPECT_FALSE(third.IsRunning());
    // The other Runner sits on the same object, so its task ends with that object although nobody
    // stopped it directly.
    EXPECT_FALSE(othersTask.IsRunning());
}

TEST_F(TaskTest, DisabledComponentKeepsItsTasks) {
    TaskHandle ticking = runner->StartTask(runner->Forever());
    runner->SetEnabled(false);
    app.RunFrame(0.1f);
    EXPECT_TRUE(ticking.IsRunning());
    // Disabling stops the updates, so there is no "update 2", but the task still resumes.
    // Deactivating the whole object, in contrast, ends its tasks.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"frame 2"}));
}

TEST_F(TaskTest, AnExceptionEndsItsTaskWithAnErrorNamingItsComponentAndTheFrameLoopGoesOn) {
    // Built from the component's type name, the name of its object and the text of the exception.
    // Changing Runner, the object's name or ThrowAfter means changing this line too.
    const std::string line =
        "A frame task of Runner on 'runner' ended with an error: the board ran out of cells.";
    for (int frames : {0, 2}) { // in the first step, inside StartTask, and in a later frame
        SCOPED_TRACE(frames);
        // Created anew in each pass, so exactly one error is expected per pass and the first pass
        // cannot hide a missing error in the second.
        Engine::LogCapture log;
        TaskHandle ticking = runner->StartTask(runner->Forever());
        // With 0 frames the exception arises in this very call, which must still return a handle
        // and not let the exception out.
        TaskHandle failing = runner->StartTask(runner->ThrowAfter(frames));
        for (int i = 0; i < 4; ++i)
            app.RunFrame(0.1f);
        EXPECT_FALSE(failing.IsRunning());
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{line}));
        EXPECT_TRUE(ticking.IsRunning()) << "the owner's other tasks go on";
        // The last line comes from the ticking task in the latest frame, which shows that the
        // frame loop got through all four frames.
        EXPECT_EQ(runner->log.back(), "frame " + std::to_string(Time::FrameCount()));
        runner->StopTask(ticking);
        runner->log.clear();
    }
}

// A live object copied with Instantiate: its copy starts with empty handles, so it neither names nor stops
// the original's task.
struct Blinker : Engine::Component {
    ENGINE_COMPONENT(Blinker)
public:
    // A member, so Instantiate has to deal with it when it copies a component whose task is
    // running.
    TaskHandle blinkTask;
    int blinks = 0;
    Task Blink() {
        while (true) {
            co_await Engine::NextFrame();
            // Counted only after the first wait, so a blink stands for one frame in which the task
            // was resumed.
            ++blinks;
        }
    }
};

TEST_F(TaskTest, ACopyOfALiveObjectOwnsNoneOfItsOriginalsTasks) {
    auto& original = runner->GetGameObject().AddComponent<Blinker>();
    original.blinkTask = original.StartTask(original.Blink());
    auto& copy = Engine::Instantiate(original, {0.0f, 0.0f, 0.0f}, Engine::Quaternion(1, 0, 0, 0));

    // The handle itself converts to false when it names no task, which is a stronger statement
    // than IsRunning being false, as that also holds for a finished task.
    EXPECT_FALSE(copy.blinkTask) << "the copy's handle names no task";
    EXPECT_FALSE(copy.blinkTask.IsRunning());
    // Must do nothing. A handle copied along with its target would stop the original's task here.
    copy.StopTask(copy.blinkTask);
    app.RunFrame(0.1f);
    EXPECT_TRUE(original.blinkTask.IsRunning()) << "stopping through the copy leaves the original's task";
    EXPECT_EQ(original.blinks, 1);
    // The copy's Blink was never started, and copying the component does not copy the running
    // coroutine.
    EXPECT_EQ(copy.blinks, 0) << "the copy runs no task it did not start";

    // A handle moves on with what it names; a copied one is empty.
    TaskHandle moved = std::move(original.blinkTask);
    EXPECT_TRUE(moved.IsRunning());
    EXPECT_FALSE(original.blinkTask);
    // Only a move passes on the task; `moved` still names it after this copy, as the stop below
    // relies on.
    const TaskHandle copied = moved;
    EXPECT_FALSE(copied);
    original.StopTask(moved);
    EXPECT_FALSE(moved.IsRunning());
}

} // namespace
