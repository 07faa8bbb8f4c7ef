// The replay file: what is written reads back the same, and a damaged or foreign file is refused with a
// message that names the line and what is wrong, never read as something else.

#include "tools/replay/ReplayFile.h"

#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Type = Engine::InputEvent::Type;

// A replay that fills the header, every kind of event used in these tests and two games. The
// damaged files below are built from its text, so a change here also changes their header.
Tools::Replay::Replay Sample() {
    Tools::Replay::Replay replay;
    replay.header.simulation = 7;
    // This is 2^64 - 1, which fits neither a signed 64-bit integer nor a double exactly, so a
    // reader that went through either would lose it.
    replay.header.seed = 18446744073709551615ull; // the largest seed
    replay.header.settingsFile = "/some/where/gameplay.json";
    replay.header.settingsHash = "ab7ee31ae5bcb214";
    replay.header.screenWidth = 1080;
    replay.header.screenHeight = 1920;
    replay.header.player = "smart";
    replay.header.preferences = {{"BEST_SCORE", 120}, {"COIN_BALANCE", -3}, {"TALOVA_CURRENT_ITEM", 2}};
    // Two events share frame 2: frame numbers may repeat but not fall, and the order within a
    // frame matters, as the press has to stay ahead of its release.
    replay.inputs.push_back({2, {Type::PointerDown, 0, {270.0f, 460.0f}, Engine::Key::Other}});
    replay.inputs.push_back({2, {Type::PointerUp, 0, {270.0f, 460.0f}, Engine::Key::Other}});
    // Neither coordinate is exact in binary, so too few digits in the text would bring back
    // another float. The pointer is 3 so that an id dropped on the way shows up.
    replay.inputs.push_back({30, {Type::PointerMove, 3, {0.1f, 959.123456f}, Engine::Key::Other}});
    // Key events carry a zero position, and SameInputs compares it too, so it has to be zero again
    // after reading.
    replay.inputs.push_back({31, {Type::KeyDown, 0, {0.0f, 0.0f}, Engine::Key::Escape}});
    replay.inputs.push_back({32, {Type::KeyUp, 0, {0.0f, 0.0f}, Engine::Key::Enter}});
    Tools::Play::GameRecord game;
    // Games are numbered from 1 without gaps; the reader refuses a file whose first game is 2.
    game.game = 1;
    game.score = 79;
    game.best = 120;
    game.shots = 42;
    game.explosions = 2;
    game.coins = 12;
    // Sixteen significant digits, compared with plain equality after reading, so a rounded time
    // fails.
    game.seconds = 64.93333671987057;
    game.startFrame = 2;
    replay.games.push_back(game);
    // The same record is changed and pushed again, so the second game differs from the first only
    // in its number and its cause.
    game.game = 2;
    game.cause = Tools::Play::GameEndCause::TimeLimit;
    replay.games.push_back(game);
    // This must not be below the last event's frame, 32 here, or the reader refuses the replay.
    replay.frames = 40;
    return replay;
}

bool SameInputs(const Tools::Replay::Replay& a, const Tools::Replay::Replay& b) {
    // The sizes are compared first because the loop indexes both lists by the length of the first.
    if (a.inputs.size() != b.inputs.size())
        return false;
    for (std::size_t i = 0; i < a.inputs.size(); ++i) {
        const auto &x = a.inputs[i], &y = b.inputs[i];
        if (x.frame != y.frame || x.event.type != y.event.type || x.event.pointerId != y.event.pointerId ||
            x.event.position != y.event.position || x.event.key != y.event.key)
            return false;
    }
    return true;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
    const Tools::Replay::Replay written = Sample();
    const std::string text = Tools::Replay::FormatReplay(written);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(text.rfind("{\"slingmerge-replay\":1,", 0), 0u) << "the format and its version come first";
    std::string error;
    const auto read = Tools::Replay::ParseReplay(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->header.simulation, 7);
    // The sample gives a simulation version and no build, and the reader must not make one up.
    EXPECT_TRUE(read->header.build.empty());
    EXPECT_EQ(read->header.seed, written.header.seed);
    EXPECT_EQ(read->header.settingsFile, written.header.settingsFile);
    EXPECT_EQ(read->header.settingsHash, written.header.settingsHash);
    EXPECT_EQ(read->header.screenWidth, 1080);
    EXPECT_EQ(read->header.screenHeight, 1920);
    EXPECT_EQ(read->header.player, "smart");
    EXPECT_EQ(read->header.preferences, written.header.preferences);
    EXPECT_TRUE(SameInputs(*read, written)) << "pointer positions come back to the last bit";
    ASSERT_EQ(read->games.size(), 2u);
    EXPECT_TRUE(read->games[0].SameOutcome(written.games[0]));
    EXPECT_EQ(read->games[0].seconds, written.games[0].seconds);
    EXPECT_EQ(read->games[1].cause, Tools::Play::GameEndCause::TimeLimit);
    EXPECT_EQ(read->frames, 40u);
    // Formatting the result again covers the written fields that are not compared one by one
    // above, such as the second game's score.
    EXPECT_EQ(Tools::Replay::FormatReplay(*read), text);
}

// Most cases put one bad line between a good header and a good end, so that the fault under test
// is the only one and its line number is known. Cases about the header itself spell out a whole
// header instead.
TEST(ReplayFileTest, ADamagedReplayIsRefusedNamingTheLineAndTheFault) {
    const std::string good = Tools::Replay::FormatReplay(Sample());
    const std::string header = good.substr(0, good.find('\n') + 1);
    // Frame 40 lies well after the events at frame 5, so this end adds no fault of its own. The
    // case of an event after the last frame brings its own end at 4, and 5 > 4 is refused.
    const std::string end = "{\"end\":{\"frames\":40}}\n";
    const std::string down = "{\"frame\":5,\"event\":\"down\",\"pointer\":0,\"x\":1,\"y\":2}\n";
    struct Case {
        const char* what;
        std::string text;
        std::string expected; // a part of the message
    };
    // Some values are picked to catch a careless conversion: 4294967296 is 2^32 and would wrap to
    // a plausible 0 in a 32-bit int, and 1e300 is a valid double but far beyond a float. The range
    // has to be checked before the value is narrowed.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not JSON", "hello\n", "line 1: this is not one JSON object"},
        {"another kind of file", "{\"COIN_BALANCE\":3}\n" + end, "line 1: this is not a slingmerge replay"},
        {"a newer format", "{\"slingmerge-replay\":2}\n" + end, "newer than this game reads (1)"},
        {"cut short", header + down, "no end line"},
        {"cut inside a line", good.substr(0, good.size() - 8), "line"},
        {"something after the end", header + end + down, "more after the end"},
        {"an unknown event",
         header + "{\"frame\":5,\"event\":\"pinch\",\"pointer\":0,\"x\":1,\"y\":2}\n" + end,
         "line 2: \"event\" has an unknown value \"pinch\""},
        {"frame zero", header + "{\"frame\":0,\"event\":\"down\",\"pointer\":0,\"x\":1,\"y\":2}\n" + end,
         "line 2: \"frame\" must be a whole number"},
        {"a coordinate out of range",
         header + "{\"frame\":5,\"event\":\"move\",\"pointer\":0,\"x\":1e300,\"y\":2}\n" + end,
         "\"x\" must be"},
        {"a coordinate as text",
         header + "{\"frame\":5,\"event\":\"up\",\"pointer\":0,\"x\":\"1\",\"y\":2}\n" + end,
         "\"x\" must be"},
        {"a missing pointer", header + "{\"frame\":5,\"event\":\"up\",\"x\":1,\"y\":2}\n" + end,
         "\"pointer\" is missing"},
        {"a negative pointer",
         header + "{\"frame\":5,\"event\":\"up\",\"pointer\":-1,\"x\":1,\"y\":2}\n" + end,
         "\"pointer\" must be"},
        {"frames out of order",
         header + down + "{\"frame\":4,\"event\":\"up\",\"pointer\":0,\"x\":1,\"y\":2}\n" + end,
         "line 3: the events are not in frame order"},
        {"an event after the last frame", header + down + "{\"end\":{\"frames\":4}}\n",
         "an event comes after the last frame"},
        {"games out of order",
         header +
             "{\"game\":2,\"score\":1,\"best\":1,\"shots\":1,\"explosions\":0,\"coins\":0,\"seconds\":1,"
             "\"start\":2,\"cause\":\"menu\"}\n" +
             end,
         "not numbered"},
        {"an unknown cause",
         header +
             "{\"game\":1,\"score\":1,\"best\":1,\"shots\":1,\"explosions\":0,\"coins\":0,\"seconds\":1,"
             "\"start\":2,\"cause\":\"boredom\"}\n" +
             end,
         "\"cause\" has an unknown value"},
        {"a line of another kind", header + "{\"hello\":1}\n" + end, "neither an event, a game nor the end"},
        {"a score beyond an int",
         header +
             "{\"game\":1,\"score\":4294967296,\"best\":1,\"shots\":1,\"explosions\":0,\"coins\":0,"
             "\"seconds\":1,\"start\":2,\"cause\":\"menu\"}\n" +
             end,
         "\"score\" must be"},
        {"a negative seed",
         "{\"slingmerge-replay\":1,\"build\":\"ab\",\"seed\":-1,\"settings\":{\"file\":\"\",\"hash\":\"ab\"},"
         "\"screen\":[540,960],\"player\":\"simple\",\"preferences\":{}}\n" +
             end,
         "\"seed\" must be"},
        {"a screen of no size",
         "{\"slingmerge-replay\":1,\"build\":\"ab\",\"seed\":1,\"settings\":{\"file\":\"\",\"hash\":\"ab\"},"
         "\"screen\":[0,960],\"player\":\"simple\",\"preferences\":{}}\n" +
             end,
         "\"screen\" must be"},
        {"a preference that is not a number",
         "{\"slingmerge-replay\":1,\"build\":\"ab\",\"seed\":1,\"settings\":{\"file\":\"\",\"hash\":\"ab\"},"
         "\"screen\":[540,960],\"player\":\"simple\",\"preferences\":{\"COIN_BALANCE\":\"lots\"}}\n" +
             end,
         "the preference \"COIN_BALANCE\""},
        {"a simulation version of 0",
         "{\"slingmerge-replay\":1,\"simulation\":0,\"seed\":1,\"settings\":{\"file\":\"\",\"hash\":\"ab\"},"
         "\"screen\":[540,960],\"player\":\"simple\",\"preferences\":{}}\n" +
             end,
         "\"simulation\" must be"},
        {"neither a simulation version nor an old build fingerprint",
         "{\"slingmerge-replay\":1,\"seed\":1,\"settings\":{\"file\":\"\",\"hash\":\"ab\"},"
         "\"screen\":[540,960],\"player\":\"simple\",\"preferences\":{}}\n" +
             end,
         "\"simulation\" is missing"},
        {"an old build that is not a fingerprint",
         "{\"slingmerge-replay\":1,\"build\":\"<script>\",\"seed\":1,\"settings\":{\"file\":\"\",\"hash\":"
         "\"ab\"},"
         "\"screen\":[540,960],\"player\":\"simple\",\"preferences\":{}}\n" +
             end,
         "\"build\" must be"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(Tools::Replay::ParseReplay(c.text, error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ReplayFileTest, FilesAreWrittenWholeAndReadWithTheirNameInEveryError) {
    const Tests::TempDirectory directory;
    const std::filesystem::path root = directory.Path();
    const auto file = root / "game.replay";
    std::string error;
    ASSERT_TRUE(Tools::Replay::WriteReplayFile(file, Sample(), error)) << error;
    // The search goes by prefix, so a temporary file with something added to its name would be
    // found as well.
    EXPECT_EQ(directory.FilesStartingWith("game.replay.tmp").size(), 0u) << "the temporary file was renamed";
    const auto read = Tools::Replay::ReadReplayFile(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(Tools::Replay::FormatReplay(*read), Tools::Replay::FormatReplay(Sample()));

    // The same error string serves all the failures below. Each expects a different text, so a
    // call that failed without setting its message would be caught by the old one.
    EXPECT_FALSE(Tools::Replay::ReadReplayFile(root / "missing.replay", error));
    EXPECT_NE(error.find("there is no replay at"), std::string::npos) << error;
    // The directory itself exists, so this takes another path than the missing file and needs a
    // message of its own.
    EXPECT_FALSE(Tools::Replay::ReadReplayFile(root, error));
    EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
    {
        // The block closes the stream, which flushes it; without it the reader could find the file
        // still empty or partly written.
        std::ofstream damaged(file, std::ios::trunc);
        damaged << Tools::Replay::FormatReplay(Sample()).substr(0, 300);
    }
    EXPECT_FALSE(Tools::Replay::ReadReplayFile(file, error));
    // The parser knows only the line, so the file reader has to put the path in front of the
    // parser's message.
    EXPECT_NE(error.find("the replay " + file.string() + " is damaged: line"), std::string::npos) << error;
    // Missing parent directories are not created: the write fails and says so.
    EXPECT_FALSE(Tools::Replay::WriteReplayFile(root / "no" / "such" / "dir.replay", Sample(), error));
    EXPECT_NE(error.find("cannot write the replay"), std::string::npos) << error;
}

// The depth has to be found by scanning the text, with brackets inside strings left out. A real
// header needs only a few levels, since its lists and objects sit directly inside the outer
// object.
TEST(ReplayFileTest, ALineNestedTooDeeplyIsRefusedBeforeItIsParsed) {
    const std::string good = Tools::Replay::FormatReplay(Sample());
    const std::string header = good.substr(0, good.find('\n') + 1);
    const std::string end = "{\"end\":{\"frames\":40}}\n";
    // Builds a value wrapped depth times: nest(2, "[", "]") gives [[1]], and with {"a": as the
    // opening it gives {"a":{"a":1}}.
    const auto nest = [](std::size_t depth, const char* open, const char* close) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i)
            text += open;
        text += "1";
        for (std::size_t i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        std::string expected; // a part of the message, empty when the replay reads
    };
    // In the case that starts with 1000 closing brackets, a counter allowed to go negative would
    // stand at -980 after the 20 opening ones and see no depth. The last case swaps the seven
    // characters of "smart", quotes included, for a text with an escaped quote before 2000
    // brackets: a scanner that took that quote for the end of the text would count them all.
    const Case cases[] = {
        {"arrays, a whole line of them", nest(200000, "[", "]") + "\n" + end,
         "line 1: this line is nested too deeply"},
        {"arrays inside the header", "{\"slingmerge-replay\":1,\"x\":" + nest(100000, "[", "]") + "}\n" + end,
         "line 1: this line is nested too deeply"},
        {"objects in an event line",
         header + "{\"frame\":5,\"x\":" + nest(100000, "{\"a\":", "}") + "}\n" + end,
         "line 2: this line is nested too deeply"},
        {"closing brackets first buy no depth",
         header + std::string(1000, ']') + nest(20, "[", "]") + "\n" + end,
         "line 2: this line is nested too deeply"},
        {"brackets in a text are no nesting",
         header.substr(0, header.find("\"smart\"")) + "\"\\\"" + std::string(2000, '[') + "\"" +
             header.substr(header.find("\"smart\"") + 7) + end,
         ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto read = Tools::Replay::ParseReplay(c.text, error);
        // An empty expectation marks a replay that must read, so the checks of a refusal are
        // skipped for it.
        if (c.expected.empty()) {
            EXPECT_TRUE(read) << c.what << ": " << error;
            continue;
        }
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(ReplayFileTest, ASettingsPathOfAnyBytesIsWrittenWithItsBadBytesReplaced) {
    const Tests::TempDirectory directory;
    Tools::Replay::Replay replay = Sample();
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, while a path on Linux may hold them.
    // The escape ends at the dot because a dot is no hex digit; a letter from a to f there would
    // become part of it.
    replay.header.settingsFile = "/tmp/set\xff\xfe.json";
    const auto file = directory / "game.replay";
    std::string error;
    ASSERT_TRUE(Tools::Replay::WriteReplayFile(file, replay, error)) << error;
    const auto read = Tools::Replay::ReadReplayFile(file, error);
    ASSERT_TRUE(read) << error;
    // Each bad byte becomes one U+FFFD, EF BF BD in UTF-8, so two bytes give two marks. The path
    // read back is therefore not the one written and does not name the same file.
    EXPECT_EQ(read->header.settingsFile, "/tmp/set\xEF\xBF\xBD\xEF\xBF\xBD.json");
    EXPECT_EQ(read->games.size(), 2u) << "the rest of the replay is all there";
}

// A symbolic link waits at the temporary name in the first round and at the final name in the
// second. In both, the write has to succeed, leave the link's target as it was and end with a
// regular file.
TEST(ReplayFileTest, PlantedLinksAreNeverWrittenThrough) {
    const Tests::TempDirectory directory;
    const auto victim = directory / "victim.txt";
    const auto file = directory / "game.replay";
    for (const std::string planted : {"game.replay.tmp", "game.replay"}) {
        SCOPED_TRACE(planted);
        // Written afresh in each round, so the check below starts from known content.
        Tests::WriteFile(victim, "not a replay");
        // Creating a link fails where the name is taken, and the first round leaves a finished
        // game.replay behind. Removing a name that does not exist is no error, so this also works
        // in the first round.
        std::filesystem::remove(directory / planted);
        std::filesystem::create_symlink(victim, directory / planted);
        std::string error;
        ASSERT_TRUE(Tools::Replay::WriteReplayFile(file, Sample(), error)) << error;
        EXPECT_EQ(Tests::ReadFile(victim), "not a replay");
        // Renaming onto a link replaces the link itself and not the file it points to. This check
        // also has to hold for the mode below to mean anything, because stat follows links.
        EXPECT_FALSE(std::filesystem::is_symlink(file));
        EXPECT_TRUE(Tools::Replay::ReadReplayFile(file, error)) << error;
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        // The mask drops the file type and keeps the permission bits with setuid, setgid and
        // sticky; 0600 leaves reading and writing to the owner alone.
        EXPECT_EQ(status.st_mode & 07777u, 0600u) << "a replay holds the player's preferences";
        std::filesystem::remove(directory / planted);
    }
}

} // namespace
