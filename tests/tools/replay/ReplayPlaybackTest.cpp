// A recorded run plays back to the same games: the demo players of both levels, several games in a row,
// read back from the file's text. A replay of another simulation version, an old one without it, or other
// settings is refused in one line, and a replay whose input was tampered with says that it went another way
// instead of passing for the recording.

#include "tools/replay/ReplayPlayback.h"

#include "content/settings/GamePlayAsset.h"
#include "engine/app/Screen.h"
#include "tests/support/TempDirectory.h"
#include "tools/play/HeadlessSession.h"
#include "tools/replay/Fingerprints.h"
#include "tools/replay/ReplayCheck.h"
#include "tools/replay/ReplayFeed.h"
#include "tools/replay/SimulationVersion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

using Tools::Play::AutoPlayerLevel;

// Plays the given number of games in one session, so later games go on from the state the earlier
// ones left. A game that fails to finish only marks the test as failed. An empty settings path
// names no file of its own.
Tools::Replay::Replay Record(std::uint64_t seed, AutoPlayerLevel level, int games,
                             const std::filesystem::path& settings = {}) {
    Tools::Play::SessionOptions options;
    options.seed = seed;
    options.level = level;
    options.record = true;
    options.settingsFile = settings;
    Tools::Play::HeadlessSession session(options);
    for (int game = 0; game < games; ++game)
        EXPECT_TRUE(session.PlayGame());
    return session.Recording();
}

/// Plays the replay as read back from its text; the games it played.
std::vector<Tools::Play::GameRecord> Play(const Tools::Replay::Replay& recorded,
                                          const std::filesystem::path& settings = {}) {
    std::string error;
    // Formatting and parsing again means that whatever the text form fails to keep is also missing
    // from the run played here.
    const auto replay = Tools::Replay::ParseReplay(Tools::Replay::FormatReplay(recorded), error);
    EXPECT_TRUE(replay) << error;
    // ASSERT_TRUE returns without a value, so it does not compile in a function that returns a
    // vector. The expectation reports the error, and this exit keeps the empty result from being
    // dereferenced below.
    if (!replay)
        return {};
    Tools::Play::SessionOptions options;
    // The options hold a pointer into the local replay, which is declared before the session and
    // so outlives it.
    options.replay = &*replay;
    options.settingsFile = Tools::Replay::ReplaySettingsFile(replay->header, settings);
    Tools::Play::HeadlessSession session(options);
    std::vector<Tools::Play::GameRecord> games;
    // The number of games comes from the replay itself, not from the caller. A run that goes
    // another way can therefore give fewer games, or none, and callers check the size before they
    // index the result.
    while (auto game = session.PlayGame())
        games.push_back(*game);
    return games;
}

TEST(ReplayPlaybackTest, RecordedGamesOfEitherPlayerReplayToTheSameOutcome) {
    struct Case {
        std::uint64_t seed;
        AutoPlayerLevel level;
        int games;
    };
    for (const Case c : {Case{1, AutoPlayerLevel::Simple, 2}, Case{7, AutoPlayerLevel::Simple, 1},
                         Case{2, AutoPlayerLevel::Smart, 2}, Case{9, AutoPlayerLevel::Smart, 1}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " " + Tools::Play::AutoPlayerLevelName(c.level));
        const Tools::Replay::Replay recorded = Record(c.seed, c.level, c.games);
        ASSERT_EQ(recorded.games.size(), static_cast<std::size_t>(c.games));
        EXPECT_EQ(recorded.header.player, Tools::Play::AutoPlayerLevelName(c.level));
        EXPECT_GT(recorded.inputs.size(), 40u) << "the taps on the menu and every drag are in it";
        const auto played = Play(recorded);
        // This has to stop the test when it fails, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(played.size(), recorded.games.size());
        for (std::size_t i = 0; i < played.size(); ++i)
            EXPECT_TRUE(played[i].SameOutcome(recorded.games[i]))
                << "recorded " << recorded.games[i].Line() << ", played " << played[i].Line();
    }
}

TEST(ReplayPlaybackTest, FocusLossPausesAndResizesAreRecordedAndReplayToTheSameGame) {
    // What the platform reports in the middle of a game changes its course (losing the focus pauses it):
    // the replay plays it in its frame, and without it the same input goes another way.
    using Application = Engine::Application;
    struct Case {
        const char* name;
        // Called with the frame's number before that frame runs, and only while recording.
        std::function<void(Application&, std::uint64_t)> platform;
        // The event type the hook's reports are recorded as. It is used twice below: to count them
        // in the recording and to strip them out of it.
        Engine::InputEvent::Type kind;
    };
    const Case cases[] = {
        {"focus away for three seconds",
         [](Application& app, std::uint64_t frame) {
             // Away from frame 400 to frame 580 is 180 frames, which is three seconds at 60 frames
             // a second.
             if (frame == 400)
                 app.PlatformFocus(false);
             if (frame == 580)
                 app.PlatformFocus(true);
         },
         Engine::InputEvent::Type::Focus},
        {"paused twice",
         [](Application& app, std::uint64_t frame) {
             // Two separate pauses, frames 300 to 360 and 700 to 820, so the replay has to end one
             // and enter another, each in its own frame.
             if (frame == 300 || frame == 700)
                 app.PlatformPause(true);
             if (frame == 360 || frame == 820)
                 app.PlatformPause(false);
         },
         Engine::InputEvent::Type::Pause},
        {"a narrower window",
         [](Application& app, std::uint64_t frame) {
             if (frame == 350) {
                 // The screen's size is static state outside the application, so it is set first
                 // and the application is then told the same numbers.
                 Engine::Screen::SetSize(400, 960);
                 app.PlatformResize(400, 960);
             }
         },
         Engine::InputEvent::Type::Resize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tools::Play::SessionOptions options;
        options.seed = 3;
        options.record = true;
        // Play() sets no such hook, so in the replayed session the reports can come only from the
        // recorded inputs.
        options.beforeFrame = c.platform;
        Tools::Replay::Replay recorded;
        {
            // The block ends the recording session before Play() builds its own, so the two
            // applications never exist side by side. The recording is assigned to a variable
            // outside the block to outlast it.
            Tools::Play::HeadlessSession session(options);
            ASSERT_TRUE(session.PlayGame());
            recorded = session.Recording();
        }
        const auto kept = std::count_if(recorded.inputs.begin(), recorded.inputs.end(),
                                        [&](const auto& input) { return input.event.type == c.kind; });
        EXPECT_GT(kept, 0) << "the platform's report is in the replay";

        const auto played = Play(recorded);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_TRUE(played[0].SameOutcome(recorded.games[0]))
            << "recorded " << recorded.games[0].Line() << ", played " << played[0].Line();

        Tools::Replay::Replay without = recorded;
        // Only events of this case's kind go. The others keep their frame numbers, so the taps and
        // drags still arrive exactly when they were recorded.
        std::erase_if(without.inputs, [&](const auto& input) { return input.event.type == c.kind; });
        const auto blind = Play(without);
        // Without the reports the game may not end before the replay does, which leaves the list
        // empty. That counts as another way too, and testing it first keeps blind[0] from being
        // read.
        EXPECT_TRUE(blind.empty() || !blind[0].SameOutcome(recorded.games[0]))
            << "the report matters to the game, so the test shows something";
    }
}

TEST(ReplayPlaybackTest, TheRecordedPreferencesArePlayedNotThePlayersOwn) {
    // The recording starts with coins and a best score; the replay starts with them too, in memory.
    const Tests::TempDirectory directory;
    const std::filesystem::path data = directory.Path();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the session starts.
    std::ofstream(data / "preferences.json") << "{\"BEST_SCORE\": 5000, \"COIN_BALANCE\": 40}";
    Tools::Play::SessionOptions options;
    options.seed = 3;
    // Only the recording session gets this directory. Play() is not told of it, so the 5000
    // checked at the end has to come through the replay's header.
    options.dataDirectory = data;
    options.record = true;
    Tools::Replay::Replay recorded;
    {
        Tools::Play::HeadlessSession session(options);
        ASSERT_TRUE(session.PlayGame());
        recorded = session.Recording();
    }
    EXPECT_EQ(recorded.header.preferences.at("BEST_SCORE"), 5000);
    const auto played = Play(recorded);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].best, 5000);
    EXPECT_TRUE(played[0].SameOutcome(recorded.games[0]));
}

TEST(ReplayPlaybackTest, AnotherSimulationOrOtherSettingsAreSaidInOneLineAndNotPlayed) {
    Tools::Replay::Replay replay = Record(4, AutoPlayerLevel::Simple, 1);
    std::ostringstream out, err;
    // The untouched replay has to succeed first. Each refusal below is then due to the one thing
    // changed in it.
    EXPECT_EQ(Tools::Replay::PlayReplayHeadless(replay, {}, out, err), 0) << err.str();

    // A replay of another simulation version, and one of the first releases that named a build fingerprint
    // (read back from its text, as such a file would be).
    Tools::Replay::Replay otherSimulation = replay;
    otherSimulation.header.simulation = Tools::Replay::SimulationVersion + 1;
    std::string oldText = Tools::Replay::FormatReplay(replay);
    const std::string field = "\"simulation\":" + std::to_string(Tools::Replay::SimulationVersion);
    // If the text no longer held the field in this exact form, find would return npos and replace
    // would throw, so the test cannot go on with an unchanged text.
    oldText.replace(oldText.find(field), field.size(), "\"build\":\"00000000deadbeef\"");
    std::string error;
    const auto old = Tools::Replay::ParseReplay(oldText, error);
    ASSERT_TRUE(old) << error;
    const struct {
        // A reference, not a copy: otherSimulation and the parsed old replay must both outlive
        // this array.
        const Tools::Replay::Replay& replay;
        std::string said;
    } refused[] = {
        {otherSimulation, "recorded by another version of the game (simulation " +
                              std::to_string(Tools::Replay::SimulationVersion + 1) + ", this is simulation " +
                              std::to_string(Tools::Replay::SimulationVersion) + ")"},
        {*old,
         "recorded by an older version of the game (build 00000000deadbeef), before replays named their "
         "simulation version"},
    };
    for (const auto& c : refused) {
        // Both streams are reused for every case. Without emptying them, the line count and the
        // check for no output would include earlier runs.
        out.str("");
        err.str("");
        EXPECT_EQ(Tools::Replay::PlayReplayHeadless(c.replay, {}, out, err), 1);
        EXPECT_TRUE(out.str().empty()) << "nothing was played";
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        // str() returns a new string on each call, so begin and end must be taken from one kept
        // copy. Iterators from two calls would belong to different strings.
        const std::string said = err.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    }

    // The same settings with one value changed.
    const Tests::TempDirectory directory;
    const std::filesystem::path other = directory / "gameplay.json";
    {
        std::ifstream shipped(Content::GamePlayAsset::DefaultPath());
        std::stringstream text;
        text << shipped.rdbuf();
        std::string changed = text.str();
        // 21 is the length of the text searched for: 17 characters for the quoted name, then the
        // colon, the space and the two digits of 20. The replacement is just as long, so nothing
        // else in the file moves.
        changed.replace(changed.find("\"defaultAmmoSize\": 20"), 21, "\"defaultAmmoSize\": 19");
        std::ofstream(other) << changed;
    }
    out.str("");
    err.str("");
    // Here the settings file is passed in explicitly, while the replay was recorded without it.
    EXPECT_EQ(Tools::Replay::PlayReplayHeadless(replay, other, out, err), 1);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("recorded with other settings"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(other.string()), std::string::npos) << "it names the file it compared";

    // A run recorded with that file replays with it, found through the recording.
    const Tools::Replay::Replay withOther = Record(4, AutoPlayerLevel::Simple, 1, other);
    // The header keeps both the path and the hash. The path lets the last call below find the file
    // although it is given none, and the hash shows whether its content is still the same.
    EXPECT_EQ(withOther.header.settingsFile, other.string());
    EXPECT_EQ(withOther.header.settingsHash, Tools::Replay::SettingsHash(other));
    out.str("");
    err.str("");
    EXPECT_EQ(Tools::Replay::PlayReplayHeadless(withOther, {}, out, err), 0) << err.str();
}

TEST(ReplayPlaybackTest, AReplayThatGoesAnotherWayIsCaughtNotPassedOff) {
    const Tools::Replay::Replay replay = Record(6, AutoPlayerLevel::Simple, 1);
    // Every drag released a little later: the same taps, other shots.
    Tools::Replay::Replay tampered = replay;
    // The release keeps its frame and moves 25 units along x, so one at x 300 becomes 325.
    // Releases in the first ten frames stay as they were, which leaves the opening input of the
    // run alone.
    for (auto& input : tampered.inputs)
        if (input.event.type == Engine::InputEvent::Type::PointerUp && input.frame > 10)
            input.event.position.x += 25.0f;
    std::ostringstream out, err;
    // The result is 1 here just as for a refused replay; the message is what tells the two apart.
    EXPECT_EQ(Tools::Replay::PlayReplayHeadless(tampered, {}, out, err), 1);
    // Either another game ended, or none had ended by the recording's last frame.
    EXPECT_NE(err.str().find("the replay went another way"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(replay.games[0].Line()), std::string::npos) << "it shows what was recorded";

    // Cut before the game was over: the replay ends without it.
    Tools::Replay::Replay cut = replay;
    // With a start at frame 2 the run would now end at frame 102. The list of recorded games is
    // left whole, so the check still waits for game 1.
    cut.frames = replay.games[0].startFrame + 100;
    // Inputs after the new last frame have to go too, since a replay with events beyond its end is
    // refused when read. An input in the last frame itself stays.
    std::erase_if(cut.inputs,
                  [&](const Tools::Replay::ReplayInput& input) { return input.frame > cut.frames; });
    out.str("");
    err.str("");
    EXPECT_EQ(Tools::Replay::PlayReplayHeadless(cut, {}, out, err), 1);
    EXPECT_NE(err.str().find("game 1 was not over at the recording's last frame"), std::string::npos)
        << err.str();
}

// Feeds hand-made records straight to the check, with no session, to cover a full match, a
// different game and one game too many.
TEST(ReplayCheckTest, FollowsTheGamesInOrder) {
    Tools::Play::GameRecord first;
    first.game = 1;
    first.score = 10;
    // A copy of the first record that differs only in its game number.
    Tools::Play::GameRecord second = first;
    second.game = 2;
    {
        Tools::Replay::ReplayCheck check({first, second});
        EXPECT_TRUE(check.Played(first));
        EXPECT_TRUE(check.Played(second));
        EXPECT_TRUE(check.Complete());
        EXPECT_TRUE(check.Divergence().empty());
    }
    {
        Tools::Replay::ReplayCheck check({first});
        Tools::Play::GameRecord other = first;
        // Score and all other figures stay equal, so only the ending can make the check refuse
        // this game.
        other.cause = Tools::Play::GameEndCause::Menu;
        EXPECT_FALSE(check.Played(other)) << "the same figures but another ending";
        EXPECT_FALSE(check.Complete());
    }
    {
        Tools::Replay::ReplayCheck check({first});
        EXPECT_TRUE(check.Played(first));
        // The one expected game has already been matched, so a further game is a divergence, not
        // something to ignore.
        EXPECT_FALSE(check.Played(second));
        EXPECT_NE(check.Divergence().find("did not record"), std::string::npos);
    }
}

} // namespace
