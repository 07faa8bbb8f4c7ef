// What a player can type: a --settings path that cannot be examined, or a file larger than the game reads,
// stops the run with one clear line (never an abort), flags that need a window say they do not combine with
// --headless, a number of games beyond what a run can count is refused, and seeds that run past the largest
// wrap to 0 as they are played.

#include "game/settings/GamePlaySettingFile.h"
#include "tests/robustness/Executable.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

using Tests::TempDirectory;
namespace fs = std::filesystem;

namespace {

TEST(CommandLineInputTest, ASettingsPathThatCannotBeExaminedGetsOneClearLine) {
    TempDirectory directory;
    // The targets are bare names because a relative link is resolved from the directory it lies
    // in. Each link points to the other, so following them never reaches a file.
    fs::create_symlink("loop-b", directory / "loop-a");
    fs::create_symlink("loop-a", directory / "loop-b");
    fs::create_directories(directory / "locked");
    // The file has to be written before the next line takes all permissions from its directory.
    Tests::WriteFile(directory / "locked" / "gameplay.json", "{}");
    ::chmod((directory / "locked").c_str(), 0);
    fs::create_directories(directory / "folder");
    Tests::WriteFile(directory / "huge.json", "{}");
    // Resizing makes the file one byte larger than the limit without writing its content here. It
    // begins as valid JSON, so only its size can be the reason for refusing it.
    fs::resize_file(directory / "huge.json", MainGame::Settings::GamePlaySettingFile::MaxFileBytes + 1);

    // Each text is a part of the expected error line. The name of 300 characters is over the 255
    // that common file systems allow for one name.
    const struct {
        const char* what;
        fs::path file;
        const char* says;
    } cases[] = {
        {"missing", directory / "missing.json", "no settings file at"},
        {"a symbolic link loop", directory / "loop-a", "too many levels of symbolic links"},
        {"a name too long", directory / std::string(300, 'n'), "file name too long"},
        {"in a directory that may not be read", directory / "locked" / "gameplay.json", "permission denied"},
        {"a directory", directory / "folder", "is not a regular file"},
        {"larger than the game reads", directory / "huge.json", "is too large (the game reads at most 4 MB)"},
    };
    fs::create_directories(directory / "data");
    // The game runs as an ordinary user below, and its data directory must be open to that user,
    // or the run could fail for another reason than the settings path.
    Tests::GiveToOrdinaryUser(directory / "data");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Root may enter a directory whatever its mode, so the locked case would not be refused if
        // the game ran with the rights of a test started as root.
        const Tests::Finished run = Tests::RunGame({"--headless", "--autoplay", "--settings", c.file.string(),
                                                    "--data-dir", (directory / "data").string()},
                                                   directory.Path(), /*asOrdinaryUser=*/true);
        EXPECT_EQ(run.ExitCode(), 2) << "a clear failure, not an abort (" << run.Signal() << ")";
        // Checked before the texts, so that the message and the file name are known to stand on
        // the same line.
        ASSERT_EQ(run.ErrorLines().size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.file.filename().string()), std::string::npos) << "the line names the file";
        EXPECT_TRUE(run.out.empty());
    }
    ::chmod((directory / "locked").c_str(), 0700);
}

TEST(CommandLineInputTest, WindowFlagsDoNotCombineWithHeadless) {
    TempDirectory directory;
    // The second value is the flag the error must name. With both flags given, the message for
    // --frames is expected.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--screenshot", (directory / "shot.png").string()}, "--screenshot"},
        {{"--frames", "10"}, "--frames"},
        {{"--frames", "10", "--screenshot", (directory / "shot.png").string()}, "--frames"},
    };
    for (const auto& [flags, named] : cases) {
        SCOPED_TRACE(named);
        // Without the extra flags these arguments ask for an ordinary headless run, so the refusal
        // comes from the flags alone.
        std::vector<std::string> arguments{"--headless", "--autoplay", "--data-dir",
                                           (directory / "data").string()};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        const Tests::Finished run = Tests::RunGame(arguments, directory.Path());
        EXPECT_EQ(run.ExitCode(), 2);
        EXPECT_NE(run.err.find(std::string(named) + " needs a window: it does not combine with --headless"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.out.empty()) << "no game is played";
        // The refusal has to come before anything is written.
        EXPECT_FALSE(fs::exists(directory / "shot.png"));
    }
}

TEST(CommandLineInputTest, ANumberOfGamesBeyondTheBoundIsRefused) {
    TempDirectory directory;
    const std::string report = (directory / "report").string(), data = (directory / "data").string();
    // 1000001 is the first number above the bound. 2147483648 is one more than an int holds and
    // must get the same message, not a wrapped value or another error. The last two cases show
    // that the bound holds for headless play as well as for reports, and at the lower end too.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--report", report, "--games", "2147483647"}, "2147483647"},
        {{"--report", report, "--games", "1000001"}, "1000001"},
        {{"--report", report, "--games", "2147483648"}, "2147483648"},
        {{"--headless", "--autoplay", "--data-dir", data, "--games", "2147483647"}, "2147483647"},
        {{"--headless", "--autoplay", "--data-dir", data, "--games", "-1"}, "-1"},
    };
    for (const auto& [arguments, given] : cases) {
        SCOPED_TRACE(given);
        const Tests::Finished run = Tests::RunGame(arguments, directory.Path());
        EXPECT_EQ(run.ExitCode(), 2) << run.err;
        // The number is quoted as it was typed, which also shows that it was not changed by a
        // conversion on the way.
        EXPECT_NE(
            run.err.find(std::string("--games needs a whole number from 1 to 1000000, not '") + given + "'"),
            std::string::npos)
            << run.err;
        EXPECT_TRUE(run.out.empty());
        // The range is checked before the report's directory is made, so a refused run leaves
        // nothing behind.
        EXPECT_FALSE(fs::exists(directory / "report"));
    }
}

TEST(CommandLineInputTest, AReportsSeedsWrapPastTheLargestAsTheyArePlayed) {
    TempDirectory directory;
    const fs::path report = directory / "report";
    // The seed is 2^64 - 1, the largest of 64 bits, so the three games take it, then 0, then 1.
    const Tests::Finished run = Tests::RunGame(
        {"--report", report.string(), "--games", "3", "--seed", "18446744073709551615"}, directory.Path());
    ASSERT_EQ(run.ExitCode(), 0) << run.err;
    const std::string html = Tests::ReadFile(report / "report.html");
    // The seeds are given in two parts because they are not one rising range.
    EXPECT_NE(html.find("seeds 18446744073709551615 and 0 to 1"), std::string::npos)
        << html.substr(html.find("class=\"meta\""), 200);
    EXPECT_EQ(html.find("seeds 18446744073709551615 to 1"), std::string::npos)
        << "no range that runs backwards";
    const auto json = nlohmann::json::parse(Tests::ReadFile(report / "report.json"));
    // Read as an unsigned 64-bit number, since a double would round it to 2^64.
    EXPECT_EQ(json.at("seed").get<std::uint64_t>(), 18446744073709551615u);
    // Counting up to first seed + 3 would go wrong here: that end wraps to 2, which is below the
    // start, and a loop comparing the two would play no game at all.
    EXPECT_EQ(json.at("runs").at(0).at("games").size(), 3u) << "all three games are played";
}

} // namespace
