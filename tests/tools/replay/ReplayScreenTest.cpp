// A replay plays on the screen it was recorded on, whatever screen the application that shows it started
// with (a desktop window, another phone): recorded on a phone's screen (not 9:16) or a tablet's, it replays
// to the same lines and the same physics states in an application of another size or safe area (a notch's
// insets move the buttons), and a recorded change of the screen's size is played in its frame.

#include "content/scenes/MainScene.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "tools/play/GameTally.h"
#include "tools/play/HeadlessSession.h"
#include "tools/replay/ReplayFeed.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Size {
    int width;
    int height;
    std::array<int, 4> safe{0, 0, 0, 0}; ///< the safe area's insets: left, top, right, bottom
};

struct Played {
    std::vector<std::string> lines;
    Tools::Replay::StateTrace states;
};

/// A smart demo game played on a screen of `size`, set as a window sets it before the first frame; a
/// resize to `later` at frame 400 when it is given.
Tools::Replay::Replay RecordOn(Size size, Played& run, Size later = {0, 0}) {
    Tools::Play::SessionOptions options;
    options.seed = 5;
    options.level = Tools::Play::AutoPlayerLevel::Smart;
    options.record = true;
    options.traceStates = true;
    options.beforeFrame = [size, later](Engine::Application& application, std::uint64_t frame) {
        if (frame == 1) {
            Engine::Screen::SetSize(size.width, size.height);
            Engine::Screen::SetSafeArea(size.safe[0], size.safe[1], size.safe[2], size.safe[3]);
        }
        if (frame == 400 && later.width > 0) {
            Engine::Screen::SetSize(later.width, later.height);
            application.PlatformResize(later.width, later.height);
        }
    };
    Tools::Play::HeadlessSession session(options);
    while (auto game = session.PlayGame()) {
        run.lines.push_back(game->Line());
        if (run.lines.size() == 1)
            break;
    }
    run.states = session.States();
    Engine::Screen::SetSafeArea(0, 0, 0, 0);
    return session.Recording();
}

/// Plays `replay` as a window or page of `shown` shows it: the application starts on its size and safe
/// area, then the feed takes over.
Played ReplayIn(const Tools::Replay::Replay& replay, Size shown) {
    Engine::ApplicationSettings settings = Tools::Replay::ReplayApplicationSettings(replay.header);
    settings.screenWidth = shown.width;
    settings.screenHeight = shown.height;
    Engine::Application application(settings);
    Engine::Screen::SetSafeArea(shown.safe[0], shown.safe[1], shown.safe[2], shown.safe[3]);
    Tools::Replay::ApplyReplayPreferences(replay.header);
    Tools::Play::GameTally tally;
    Tools::Replay::ReplayFeed feed(application, replay);
    Content::RegisterMainScene(application);
    application.LoadScene(Content::MainSceneName);
    Played run;
    while (!feed.Finished() && application.ActiveScene()) {
        application.RunFrame(application.FixedFrameDuration());
        if (auto game = tally.Poll())
            run.lines.push_back(game->Line());
        const std::uint64_t frame = Engine::Time::FrameCount();
        if (frame % Tools::Replay::StateTraceInterval == 0)
            run.states.push_back({frame, application.ActiveScene()->Physics().StateHash()});
    }
    return run;
}

TEST(ReplayScreenTest, AReplayRecordedOnOneScreenPlaysTheSameOnAnother) {
    struct Case {
        const char* name;
        Size recorded;
        Size shown;
    };
    const Case cases[] = {
        {"a phone (390 x 844) in the desktop window", {390, 844}, {540, 960}},
        {"a tablet (1024 x 768, 4:3) in the desktop window", {1024, 768}, {540, 960}},
        {"a 9:16 phone in a larger 9:16 window", {540, 960}, {1080, 1920}},
        {"the desktop window on a wide monitor's window", {540, 960}, {1600, 900}},
        {"a phone on another phone", {390, 844}, {412, 915}},
        {"a notched phone (insets 0, 94, 0, 68) in the desktop window",
         {390, 844, {0, 94, 0, 68}},
         {540, 960}},
        {"a deep inset at the top, in the desktop window", {390, 844, {0, 240, 0, 0}}, {540, 960}},
        {"a phone in a notched phone's page", {390, 844}, {412, 915, {0, 70, 0, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Played recorded;
        const Tools::Replay::Replay replay = RecordOn(c.recorded, recorded);
        ASSERT_EQ(replay.header.screenWidth, c.recorded.width);
        ASSERT_EQ(recorded.lines.size(), 1u);
        const Played played = ReplayIn(replay, c.shown);
        EXPECT_EQ(played.lines, recorded.lines);
        EXPECT_EQ(played.states, recorded.states) << "the same physics state every 30th frame";
        EXPECT_EQ(Engine::Screen::Width(), c.recorded.width) << "the recorded screen, not the shown one";
        EXPECT_EQ(Engine::Screen::SafeTop(), c.shown.safe[1])
            << "the host's safe area back once the feed is gone";
        Engine::Screen::SetSafeArea(0, 0, 0, 0);
    }
}

TEST(ReplayScreenTest, ARecordedChangeOfTheScreenIsPlayedInItsFrame) {
    // The phone turned from a tall screen to a square-ish one mid-game: the taps after it meet the board
    // as they did then.
    Played recorded;
    const Tools::Replay::Replay replay = RecordOn({390, 844}, recorded, {600, 700});
    ASSERT_EQ(recorded.lines.size(), 1u);
    const Played played = ReplayIn(replay, {540, 960});
    EXPECT_EQ(played.lines, recorded.lines);
    EXPECT_EQ(played.states, recorded.states);
    EXPECT_EQ(Engine::Screen::Width(), 600);
    EXPECT_EQ(Engine::Screen::Height(), 700);
}

} // namespace
