// Runs that could not do what was asked end with a failing status and say why: a report refuses a
// settings file it cannot read (it would label the built-in defaults with the file's name), a settings file
// that leaves records out says which records keep their built-in defaults, and a replay whose frames run on
// without its last game ending fails rather than passing as played.

#include "tests/robustness/Executable.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Tests::TempDirectory;
namespace fs = std::filesystem;

namespace {

// Starts the real executable through RunGame and judges each run from outside, by its exit code,
// its two output streams and the files it leaves. Inputs are written into a temporary directory,
// which also receives the captured output; RunGame returns that output as strings, so an earlier
// result stays valid when the next run overwrites the capture files. The settings file named here
// is the intact reference: the tests read it, pass it to runs and derive a smaller file from it,
// but do not write to it.
const fs::path shippedSettings = fs::path(SLINGMERGE_ASSET_DIR) / "gameplay.json";

// Each damaged text is tried in both roles a report has for a settings file, which makes eight
// runs. All must end with status 2, one line of error and no report.
TEST(FailureStatusTest, AReportRefusesASettingsFileItCannotRead) {
    // 1e400 is well-formed JSON, but a double ends near 1.8e308, so this case fails on the value
    // and not on the syntax.
    const std::pair<const char*, const char*> damage[] = {
        {"not JSON", "{\"ballSetting\": {\"explosiveLimit\": 5"},
        {"an array at the top", "[{\"ballSetting\": {}}]"},
        {"a number at the top", "5"},
        {"a number beyond any float", "{\"ballSetting\": {\"moveTime\": 1e400}}"},
    };
    for (const char* flag : {"--compare", "--settings"}) {
        for (const auto& [what, text] : damage) {
            SCOPED_TRACE(std::string(flag) + ", " + what);
            TempDirectory directory;
            const fs::path bad = directory / "bad.json";
            Tests::WriteFile(bad, text);
            const fs::path report = directory / "report";
            std::vector<std::string> arguments{"--report", report.string(), "--games", "2",
                                               flag,       bad.string()};
            // With --settings the file compared against is the intact one, so the damaged file is
            // the only reason left to refuse.
            if (std::string(flag) == "--settings")
                arguments.insert(arguments.end(), {"--compare", shippedSettings.string()});
            const Tests::Finished run = Tests::RunGame(arguments, directory.Path());
            EXPECT_EQ(run.ExitCode(), 2) << run.err;
            ASSERT_EQ(run.ErrorLines().size(), 1u) << run.err;
            EXPECT_NE(run.err.find("bad.json"), std::string::npos) << "the line names the file";
            EXPECT_FALSE(fs::exists(report / "report.json")) << "no report labels the defaults bad.json";
            EXPECT_TRUE(run.out.empty()) << run.out;
        }
    }
}

// Leaving records out is allowed, so these runs must succeed and still say what is missing. The
// one record written is copied from the shipped file, which keeps its content valid.
TEST(FailureStatusTest, ASettingsFileThatLeavesRecordsOutSaysWhichKeepTheirDefaults) {
    TempDirectory directory;
    const fs::path empty = directory / "empty.json", one = directory / "one.json";
    Tests::WriteFile(empty, "{}");
    auto shipped = nlohmann::json::parse(Tests::ReadFile(shippedSettings));
    nlohmann::json onlyShooter = {{"ballShooterSetting", shipped.at("ballShooterSetting")}};
    Tests::WriteFile(one, onlyShooter.dump());

    const struct {
        const char* what;
        std::vector<std::string> arguments;
        const char* file;
    } cases[] = {
        {"an empty report comparison",
         {"--report", (directory / "r1").string(), "--games", "1", "--compare", empty.string()},
         "empty.json"},
        {"a game with one record",
         {"--headless", "--autoplay", "--data-dir", (directory / "data").string(), "--settings",
          one.string()},
         "one.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Tests::Finished run = Tests::RunGame(c.arguments, directory.Path());
        EXPECT_EQ(run.ExitCode(), 0) << "the records' own defaults are a valid choice: " << run.err;
        std::string note;
        // Other error lines may stand around the note, so it is recognised by the file's name and
        // "leaves out" together.
        for (const std::string& line : run.ErrorLines())
            if (line.find(c.file) != std::string::npos && line.find("leaves out") != std::string::npos)
                note = line;
        ASSERT_FALSE(note.empty()) << "one line names the missing records: " << run.err;
        EXPECT_NE(note.find("ballSetting"), std::string::npos) << note;
        EXPECT_NE(note.find("cameraShakerSetting"), std::string::npos) << note;
        EXPECT_NE(note.find("built-in defaults"), std::string::npos)
            << "where their values come from: " << note;
        // Compares two booleans: for empty.json the shooter record must be named, for one.json it
        // must not be.
        EXPECT_EQ(note.find("ballShooterSetting") != std::string::npos, std::string(c.file) == "empty.json")
            << "a record the file holds is not named: " << note;
    }
    // The shipped file holds every record: nothing to say.
    const Tests::Finished shippedRun =
        Tests::RunGame({"--headless", "--autoplay", "--data-dir", (directory / "data2").string(),
                        "--settings", shippedSettings.string()},
                       directory.Path());
    EXPECT_EQ(shippedRun.ExitCode(), 0);
    // Only this wording is ruled out; the run may write other lines to its error output.
    EXPECT_EQ(shippedRun.err.find("leaves out"), std::string::npos) << shippedRun.err;
}

// Three runs build on each other: one records a game, one replays it unchanged, and one replays it
// with a longer end. The unchanged replay shows that the recording is good, and its output is the
// yardstick for the last run.
TEST(FailureStatusTest, AReplayWhoseFramesRunPastEveryGameFails) {
    TempDirectory directory;
    const fs::path replay = directory / "one.replay";
    const Tests::Finished recorded =
        Tests::RunGame({"--headless", "--autoplay", "--seed", "4", "--data-dir",
                        (directory / "data").string(), "--record", replay.string()},
                       directory.Path());
    ASSERT_EQ(recorded.ExitCode(), 0) << recorded.err;
    const Tests::Finished faithful =
        Tests::RunGame({"--replay", replay.string(), "--headless"}, directory.Path());
    ASSERT_EQ(faithful.ExitCode(), 0) << "the recording itself plays as recorded: " << faithful.err;

    // The same input, but the run lasts an hour longer after its one game, with nobody pressing restart.
    std::string text = Tests::ReadFile(replay);
    // The search runs from the back because the end record closes the file. Everything from there
    // on is parsed as one JSON value, so nothing but white space may follow it.
    const std::size_t endLine = text.rfind("{\"end\"");
    ASSERT_NE(endLine, std::string::npos);
    const auto end = nlohmann::json::parse(text.substr(endLine));
    // Adds 222000 frames, which at 60 a second is 3700 seconds, a little over an hour.
    const auto frames = end.at("end").at("frames").get<std::uint64_t>() + 60u * 3700u;
    text = text.substr(0, endLine) + "{\"end\":{\"frames\":" + std::to_string(frames) + "}}\n";
    const fs::path stuck = directory / "stuck.replay";
    Tests::WriteFile(stuck, text);

    const Tests::Finished run = Tests::RunGame({"--replay", stuck.string(), "--headless"}, directory.Path());
    // ExitCode gives -1 for a process ended by a signal, which would satisfy the next check too;
    // this line makes sure that the run ended by itself.
    EXPECT_TRUE(run.Exited()) << run.status;
    EXPECT_NE(run.ExitCode(), 0) << "a replay that cannot finish is no success: " << run.err;
    EXPECT_NE(run.err.find("the replay cannot finish"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, faithful.out) << "the game it holds is still played and shown";
}

} // namespace
