// Files a replay names and files a run writes, whatever their names hold: a settings path that is not valid
// UTF-8 is played, recorded and reported with its progress saved, and the settings path inside a replay is
// checked as a --settings path is (a directory, a device, a FIFO, a file too large or not there is refused in
// one line, never read, waited on or replaced by the built-in defaults).

#include "content/settings/GamePlayAsset.h"
#include "tests/robustness/Executable.h"
#include "tests/support/TempDirectory.h"
#include "tools/play/HeadlessSession.h"
#include "tools/replay/Fingerprints.h"
#include "tools/replay/ReplayFile.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using Tests::ReadFile;
using Tests::TempDirectory;
using Tests::WriteFile;

namespace {

// Makes replays, either in this process through a HeadlessSession or with the game itself, and
// hands them back to the game to see which settings path it accepts. The first test changes the
// settings path and hash in a good recording and expects a refusal in one line. The second takes
// one oddly named settings file through play, replay and report, each step using what the earlier
// ones left. Every game process is waited on for at most this limit, so a hang becomes a failure
// instead of blocking the suite.
constexpr auto hangLimit = std::chrono::seconds(60);

// Plays one game in this process with a fixed seed and returns its recording, whose header carries
// the settings path given here.
Tools::Replay::Replay RecordOneGame(const fs::path& settings) {
    Tools::Play::SessionOptions options;
    options.seed = 3;
    options.record = true;
    options.settingsFile = settings;
    Tools::Play::HeadlessSession session(options);
    EXPECT_TRUE(session.PlayGame());
    return session.Recording();
}

TEST(ReplayAndReportFilesTest, ASettingsPathInAReplayIsCheckedAsTheFlagsIs) {
    const TempDirectory directory;
    const fs::path settings = directory / "gameplay.json";
    const std::string shipped = ReadFile(Content::GamePlayAsset::DefaultPath());
    WriteFile(settings, shipped);
    // One good recording serves all the cases. Each copies it and changes two header fields, so a
    // refusal can be traced to the settings path or its hash.
    const Tools::Replay::Replay recorded = RecordOneGame(settings);
    ASSERT_EQ(recorded.header.settingsFile, settings.string());

    const fs::path fifo = directory / "settings.fifo";
    // Opening a FIFO for reading blocks until somebody opens it for writing, so a game that merely
    // opened this one would wait until the limit.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path large = directory / "large.json";
    // The same settings, padded past the size a settings file may have.
    const std::string padded = shipped + std::string((5u << 20) - shipped.size(), ' ');
    // The padding brings the file to exactly 5 << 20 = 5242880 bytes, provided the shipped file is
    // smaller. Trailing spaces leave the JSON valid, and the case below gives the hash of the
    // padded text, so size is what remains to refuse.
    WriteFile(large, padded);
    struct Case {
        const char* what;
        fs::path file;
        std::string hash; // what the damaged header claims
        std::string expected;
    };
    const Case cases[] = {
        // The hash of no bytes, what a directory read as a file gives: only its kind refuses it.
        {"a directory", directory.Path(), Tools::Replay::ContentHash(""), "is not a regular file"},
        {"a device that never ends", "/dev/zero", "0", "is not a regular file"},
        {"a FIFO nobody writes to", fifo, "0", "is not a regular file"},
        {"a file that is not there, claimed unreadable", directory / "gone.json", "0", "no settings file at"},
        {"a file too large", large, Tools::Replay::ContentHash(padded), "is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tools::Replay::Replay damaged = recorded;
        damaged.header.settingsFile = c.file.string();
        damaged.header.settingsHash = c.hash;
        const fs::path replay = directory / "damaged.replay";
        std::string error;
        // The same replay file is written again for each case, so it must succeed before the
        // process starts or the game would read the previous case's header.
        ASSERT_TRUE(Tools::Replay::WriteReplayFile(replay, damaged, error)) << error;
        Tests::GameProcess process({"--headless", "--replay", replay.string()}, directory.Path(), "replay");
        const Tests::Finished run = process.WaitAtMost(hangLimit);
        // Checked apart from the exit code, so a run stuck on the FIFO or the endless device is
        // told from one that refused.
        EXPECT_EQ(run.Signal(), 0) << "it did not end by itself";
        EXPECT_EQ(run.ExitCode(), 1) << run.err;
        EXPECT_EQ(run.out, "") << "nothing was played";
        EXPECT_EQ(run.ErrorLines().size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.file.string()), std::string::npos) << "the line names the file: " << run.err;
    }
}

TEST(ReplayAndReportFilesTest, ASettingsPathThatIsNotUtf8IsPlayedRecordedAndReportedWithItsProgressSaved) {
    const TempDirectory directory;
    // The byte 0xFF occurs nowhere in valid UTF-8, yet a POSIX file name may hold it.
    const fs::path settings = directory / "set\xff.json";
    WriteFile(settings, ReadFile(Content::GamePlayAsset::DefaultPath()));
    const fs::path data = directory / "data";
    const fs::path replay = directory / "run.replay";
    Tests::GameProcess played({"--headless", "--autoplay", "--games", "2", "--seed", "1", "--settings",
                               settings.string(), "--record", replay.string(), "--data-dir", data.string()},
                              directory.Path(), "play");
    const Tests::Finished run = played.WaitAtMost(hangLimit);
    ASSERT_EQ(run.ExitCode(), 0) << run.err;
    int coins = 0;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // Each line printed must contain " coins ", seven characters, hence the + 7; stoi then
        // reads the number and stops at the first character that is not a digit. A line ending in
        // "coins 12" adds 12.
        const auto at = line.find(" coins ");
        ASSERT_NE(at, std::string::npos) << line;
        coins += std::stoi(line.substr(at + 7));
    }
    // The last argument turns exceptions off: text that does not parse gives a discarded value,
    // which is_object() then reports as false.
    const auto profile = nlohmann::json::parse(ReadFile(data / "preferences.json"), nullptr, false);
    ASSERT_TRUE(profile.is_object());
    // The data folder is new, so the balance comes from these two games alone. The default of -1
    // keeps a missing key from passing as a sum of 0.
    EXPECT_EQ(profile.value("COIN_BALANCE", -1), coins) << "the coins the games printed are saved";

    std::string error;
    const auto written = Tools::Replay::ReadReplayFile(replay, error);
    ASSERT_TRUE(written) << error;
    // U+FFFD takes three bytes in UTF-8, EF BF BD. The path in the header therefore no longer
    // names the file on disk, which is why the replay below is given --settings.
    EXPECT_NE(written->header.settingsFile.find("set\xEF\xBF\xBD.json"), std::string::npos)
        << "the bad byte is written as U+FFFD";
    Tests::GameProcess replayed({"--headless", "--replay", replay.string(), "--settings", settings.string()},
                                directory.Path(), "replay");
    const Tests::Finished again = replayed.WaitAtMost(hangLimit);
    EXPECT_EQ(again.ExitCode(), 0) << again.err;
    EXPECT_EQ(again.out, run.out) << "the copy named by --settings plays the recorded games";

    const fs::path report = directory / "report";
    // Comparing makes the report cover two runs, the second with the oddly named file, so that
    // name has to reach report.json as valid text.
    Tests::GameProcess reported({"--report", report.string(), "--games", "1", "--compare", settings.string()},
                                directory.Path(), "report");
    const Tests::Finished made = reported.WaitAtMost(hangLimit);
    EXPECT_EQ(made.ExitCode(), 0) << made.err;
    EXPECT_TRUE(fs::exists(report / "report.html"));
    const auto json = nlohmann::json::parse(ReadFile(report / "report.json"), nullptr, false);
    ASSERT_TRUE(json.is_object()) << "report.json is there and whole";
    // The size is asserted first because the next line reads entry 1, the compared run.
    ASSERT_EQ(json["runs"].size(), 2u);
    EXPECT_NE(json["runs"][1]["settings"].get<std::string>().find("set\xEF\xBF\xBD.json"), std::string::npos);
}

} // namespace
