// Replays in a window, through the executable as a player starts it: the game-over screen offers "Watch
// replay" (the demo player presses it and the replay is checked against the game), and `--replay F` shows a
// recorded run and ends with the same line as the recording, under the REPLAY badge and its controls; a
// replay that goes another way says so on screen before it ends.

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/render/gl/PngFile.h"
#include "tests/app/window/WindowedGame.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WindowFixture.h"
#include "tools/play/HeadlessSession.h"
#include "tools/replay/ReplayFile.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using WindowTests::Launched;

class ReplayWindowTest : public WindowTests::WindowedGame {};

TEST_F(ReplayWindowTest, TheGameOverScreenOffersWatchReplayAndTheReplayPlaysAsTheGameDid) {
    // Frame 300: the first game is over, the demo player is still looking at the screen. A fixed seed: a
    // window draws a fresh one otherwise, and a longer game would not be over by then.
    const fs::path shot = root / "over.png";
    Launched run = Launch("--autoplay --seed 1 --data-dir '" + (root / "a").string() + "'" + Short() +
                          " --frames 300 --screenshot '" + shot.string() + "'");
    if (run.errors.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << run.errors;
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u);
    const auto read = Engine::PngFile::Read(shot);
    ASSERT_TRUE(read) << shot;
    const Engine::RgbaImage& image = *read;
    // The button's blue, right of Home on the panel's bottom row (100 px right, 210 px below the middle).
    int blue = 0, samples = 0;
    for (int dy = -20; dy <= 20; dy += 5)
        for (int dx = -60; dx <= 60; dx += 10) {
            const auto p = image.At(image.width / 2 + 100 + dx, image.height / 2 + 210 + dy);
            blue += WindowTests::Blueish(p) ? 1 : 0;
            ++samples;
        }
    EXPECT_GT(blue, samples / 2) << "Watch replay is on the game-over screen";

    // Long enough for the demo to watch its replay (checked against the game) and play its next game; a
    // picture at the end lets the frames run as fast as they are drawn.
    run = Launch("--autoplay --seed 1 --data-dir '" + (root / "b").string() + "'" + Short() +
                 " --frames 1200 --screenshot '" + (root / "later.png").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_GE(run.lines.size(), 2u) << "a game, its replay, and the next game";
    EXPECT_EQ(run.errors.find("went another way"), std::string::npos) << run.errors;
}

TEST_F(ReplayWindowTest, ARecordedRunShownInAWindowEndsWithTheRecordedLine) {
    const fs::path replay = root / "run.replay";
    Launched recorded = Launch("--headless --autoplay smart --seed 4 --data-dir '" + (root / "r").string() +
                               "'" + Short() + " --record '" + replay.string() + "'");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    ASSERT_EQ(recorded.lines.size(), 1u);
    const Launched shown =
        Launch("--replay '" + replay.string() + "' --screenshot '" + (root / "replay.png").string() + "'");
    if (shown.errors.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << shown.errors;
    ASSERT_EQ(shown.exitCode, 0) << shown.errors;
    EXPECT_EQ(shown.lines, recorded.lines);
}

TEST_F(ReplayWindowTest, ARunRecordedOnAPhoneScreenPlaysTheSameInTheDesktopWindow) {
    // Recorded on a 390 x 844 phone screen (taller than 9:16); the desktop window is 540 x 960. The window
    // shows the recorded screen fitted into it, so every tap meets the board where the phone's did.
    Tools::Play::SessionOptions options;
    options.seed = 4;
    options.level = Tools::Play::AutoPlayerLevel::Smart;
    options.record = true;
    options.settingsFile = root / "short.json";
    options.beforeFrame = [](Engine::Application&, std::uint64_t frame) {
        if (frame == 1)
            Engine::Screen::SetSize(390, 844);
    };
    std::vector<std::string> lines;
    Tools::Replay::Replay recording;
    {
        Tools::Play::HeadlessSession session(options);
        const auto game = session.PlayGame();
        ASSERT_TRUE(game);
        lines.push_back(game->Line());
        recording = session.Recording();
    }
    ASSERT_EQ(recording.header.screenWidth, 390);
    const fs::path replay = root / "phone.replay";
    std::string error;
    ASSERT_TRUE(Tools::Replay::WriteReplayFile(replay, recording, error)) << error;

    const fs::path shot = root / "phone-replay.png";
    const Launched shown = Launch("--replay '" + replay.string() + "' --screenshot '" + shot.string() + "'");
    if (shown.errors.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << shown.errors;
    EXPECT_EQ(shown.exitCode, 0) << shown.errors;
    EXPECT_EQ(shown.lines, lines);
    EXPECT_EQ(shown.errors.find("went another way"), std::string::npos) << shown.errors;
    const auto image = Engine::PngFile::Read(shot);
    ASSERT_TRUE(image) << shot;
    EXPECT_EQ(image->width, 390) << "the frame is drawn at the recorded screen's size";
    EXPECT_EQ(image->height, 844);
}

/// The yellow of the REPLAY badge and of the notice's title (not the orange of "Out of balls").
bool BadgeYellow(const Engine::RgbaImage::Pixel& p) {
    return WindowTests::Near(p, {255, 213, 74}, 24);
}

int CountIn(const Engine::RgbaImage& image, int left, int top, int right, int bottom,
            bool (*test)(const Engine::RgbaImage::Pixel&)) {
    int count = 0;
    for (int y = top; y < bottom; y += 2)
        for (int x = left; x < right; x += 2)
            count += test(image.At(x, y)) ? 1 : 0;
    return count;
}

TEST_F(ReplayWindowTest, AReplayShowsItsBadgeAndControlsAndOneThatGoesAnotherWaySaysSoOnScreen) {
    const fs::path replay = root / "run.replay";
    Launched recorded = Launch("--headless --autoplay smart --seed 4 --data-dir '" + (root / "r").string() +
                               "'" + Short() + " --record '" + replay.string() + "'");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;

    const fs::path playing = root / "playing.png";
    Launched shown =
        Launch("--replay '" + replay.string() + "' --frames 120 --screenshot '" + playing.string() + "'");
    if (shown.errors.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << shown.errors;
    ASSERT_EQ(shown.exitCode, 0) << shown.errors;
    auto image = Engine::PngFile::Read(playing);
    ASSERT_TRUE(image) << playing;
    const int h = image->height;
    // The badge over the bottom row of buttons (Pause, x2, Skip, Leave), below the board.
    EXPECT_GT(CountIn(*image, 10, h - 120, 130, h - 80, BadgeYellow), 10) << "the REPLAY badge";
    int buttons = 0;
    for (const int centre : {75, 205, 335, 465}) {
        const auto fill = image->At(centre - 45, h - 30);
        buttons += fill.r < 60 && fill.g < 60 && fill.b < 80 ? 1 : 0;
    }
    EXPECT_EQ(buttons, 4) << "the four controls' dark buttons";
    EXPECT_EQ(CountIn(*image, 60, h / 2 - 110, 480, h / 2 - 60, BadgeYellow), 0) << "no notice";

    // Another seed deals another board under the same taps: the game goes another way. The window says
    // so in the middle of the screen, the log says how, and the run fails.
    std::ifstream in(replay);
    std::stringstream text;
    text << in.rdbuf();
    std::string changed = text.str();
    const auto at = changed.find("\"seed\":4,");
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, 9, "\"seed\":5,");
    std::ofstream(root / "other.replay") << changed;
    const fs::path notice = root / "notice.png";
    shown = Launch("--replay '" + (root / "other.replay").string() + "' --frames 1200 --screenshot '" +
                   notice.string() + "'");
    EXPECT_EQ(shown.exitCode, 1) << shown.errors;
    EXPECT_NE(shown.errors.find("went another way"), std::string::npos) << shown.errors;
    image = Engine::PngFile::Read(notice);
    ASSERT_TRUE(image) << notice;
    EXPECT_GT(CountIn(*image, 60, image->height / 2 - 80, 480, image->height / 2 - 40, BadgeYellow), 20)
        << "the notice's title: This replay went another way";
}

nlohmann::json Header(const fs::path& replay) {
    std::ifstream in(replay);
    std::string first;
    std::getline(in, first);
    return nlohmann::json::parse(first, nullptr, false);
}

TEST_F(ReplayWindowTest, TheDailyBoardDealsTheDaysSeedKeepsItsBestAndItsReplayNamesTheDay) {
    // The demo player plays the daily board in a window; a headless run of the daily board the same day
    // deals from the same seed.
    const fs::path window = root / "window.replay", headless = root / "headless.replay";
    const fs::path data = root / "profile";
    Launched played = Launch("--daily --autoplay --data-dir '" + data.string() + "'" + Short() +
                             " --frames 700 --record '" + window.string() + "' --screenshot '" +
                             (root / "daily.png").string() + "'");
    if (played.errors.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << played.errors;
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    ASSERT_GE(played.lines.size(), 1u) << played.errors;
    const Launched again = Launch("--headless --daily --autoplay --data-dir '" + (root / "h").string() + "'" +
                                  Short() + " --record '" + headless.string() + "'");
    ASSERT_EQ(again.exitCode, 0) << again.errors;

    const auto windowHeader = Header(window), headlessHeader = Header(headless);
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%Y-%m-%d", std::gmtime(&now));
    EXPECT_EQ(windowHeader.value("daily", ""), today);
    EXPECT_EQ(headlessHeader.value("daily", ""), today);
    EXPECT_EQ(windowHeader["seed"], headlessHeader["seed"]) << "one board for everybody that day";

    // The day's best is the first game's score, kept in the profile under the day's key.
    std::ifstream preferences(data / "preferences.json");
    const auto kept = nlohmann::json::parse(preferences, nullptr, false);
    std::string key = std::string("DAILY_BEST_") + today;
    std::erase(key, '-');
    const std::string& line = played.lines.front();
    const auto score = std::stoi(line.substr(line.find("score ") + 6));
    EXPECT_EQ(kept.value(key, -1), score) << line;
}

} // namespace
