// A run's outputs are checked before its first game: an output that is one of the run's inputs (by
// identity, however it is spelt) is refused, one that cannot be created fails at once with its reason, and
// the runs that keep nothing of the player's (a report, a replay) make no data folder.

#include "tests/robustness/Executable.h"
#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

using Tests::TempDirectory;
namespace fs = std::filesystem;

namespace {

// Runs the game with command lines about its output paths and judges it from the exit code, the
// two output streams and the files left on disk. The first two tests build a folder of awkward
// paths, append a case's flags to a common set and expect exit code 1, a named reason and empty
// standard output. The last expects success and looks at what appeared in the user's folders. Each
// test owns its temporary directory, so they share nothing but the path of the shipped settings,
// which are copied and not written.
const fs::path shippedSettings = fs::path(SLINGMERGE_ASSET_DIR) / "gameplay.json";

TEST(OutputPathTest, AnOutputThatIsAnInputIsRefusedAndTheInputKept) {
    TempDirectory directory;
    const fs::path settings = directory / "gameplay.json";
    fs::copy_file(shippedSettings, settings);
    // The target is relative, so it resolves against the link's own folder and reaches the copy
    // beside it.
    fs::create_symlink("gameplay.json", directory / "link.json");
    fs::create_hard_link(settings, directory / "hard.json");
    // The folder has to exist: the system resolves "sub/../gameplay.json" step by step, and
    // without "sub" the path would name nothing instead of the settings file.
    fs::create_directories(directory / "sub");
    const fs::path data = directory / "data";
    fs::create_directories(data);
    Tests::WriteFile(data / "preferences.json", "{\"COIN_BALANCE\": 40}");
    const fs::path report = directory / "report";
    fs::create_directories(report);
    // --compare takes a settings file, so a copy of the real one is used; the clash of paths is
    // then what there is to refuse.
    Tests::WriteFile(report / "report.json", Tests::ReadFile(settings));

    // Naming both --settings and --data-dir makes the settings and the preference file inputs of
    // each run, so a case adds just its --record flag.
    const std::vector<std::string> play{"--headless", "--autoplay",  "--games",    "20",
                                        "--data-dir", data.string(), "--settings", settings.string()};
    const struct {
        const char* what;
        std::vector<std::string> flags;
        fs::path input;
    } cases[] = {
        {"the settings file", {"--record", settings.string()}, settings},
        {"another spelling", {"--record", (directory / "sub" / ".." / "gameplay.json").string()}, settings},
        {"a symbolic link to it", {"--record", (directory / "link.json").string()}, settings},
        {"a hard link to it", {"--record", (directory / "hard.json").string()}, settings},
        {"the preference file",
         {"--record", (data / "preferences.json").string()},
         data / "preferences.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The real file is read, not the spelling under test, so a write that went through either
        // link would show up in the comparison after the run.
        const std::string before = Tests::ReadFile(c.input);
        std::vector<std::string> arguments = play;
        arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
        const Tests::Finished run = Tests::RunGame(arguments, directory.Path());
        EXPECT_EQ(run.ExitCode(), 1) << run.err;
        EXPECT_NE(run.err.find("writing it would replace what the run reads"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << "no game is played: " << run.out;
        EXPECT_EQ(Tests::ReadFile(c.input), before) << "the input is untouched";
    }
    // A report whose report.json is the file it compares.
    const std::string before = Tests::ReadFile(report / "report.json");
    // A report writes report.json into its folder and reads the --compare file; here both are the
    // same path, with no --record involved.
    const Tests::Finished run = Tests::RunGame(
        {"--report", report.string(), "--games", "2", "--compare", (report / "report.json").string()},
        directory.Path());
    EXPECT_EQ(run.ExitCode(), 1) << run.err;
    EXPECT_NE(run.err.find("is the --compare file"), std::string::npos) << run.err;
    EXPECT_EQ(Tests::ReadFile(report / "report.json"), before);
}

TEST(OutputPathTest, AnOutputThatCannotBeMadeFailsBeforeTheFirstGame) {
    TempDirectory directory;
    const fs::path data = directory / "data";
    fs::create_directories(data);
    fs::create_directories(directory / "folder");
    fs::create_directories(directory / "locked");
    Tests::WriteFile(directory / "plain", "a file");
    // Root is not held back by permission bits, so the read-only cases could not fail for it. The
    // folder goes to an ordinary user, and the runs below are started as one.
    Tests::GiveToOrdinaryUser(directory.Path());
    ::chmod((directory / "locked").c_str(), 0555);

    const std::vector<std::string> play{"--headless", "--autoplay", "--games",
                                        "20",         "--data-dir", data.string()};
    // The path has to be the last argument of a case, because the check after the run looks for
    // arguments.back() in the message.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {"a replay onto a directory", {"--record", (directory / "folder").string()}, "is a directory"},
        {"a replay in a missing folder",
         {"--record", (directory / "missing" / "r.replay").string()},
         "no such file or directory"},
        {"a replay in a read-only folder",
         {"--record", (directory / "locked" / "r.replay").string()},
         "permission denied"},
        {"a replay under a file",
         {"--record", (directory / "plain" / "r.replay").string()},
         "not a directory"},
        {"a report in a read-only folder",
         {"--report", (directory / "locked" / "report").string()},
         "permission denied"},
        {"a report onto a file", {"--report", (directory / "plain").string()}, "not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first flag picks the base: "--report" gets {"--games", "20"}, a "--record" case gets
        // the whole headless set. The case's own flags follow, giving for example --games 20
        // --report <folder>/plain.
        std::vector<std::string> arguments =
            c.arguments.front() == "--report" ? std::vector<std::string>{"--games", "20"} : play;
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Tests::Finished run = Tests::RunGame(arguments, directory.Path(), /*asOrdinaryUser=*/true);
        EXPECT_EQ(run.ExitCode(), 1) << run.err;
        // Exactly one line means that neither a second complaint nor progress output came with the
        // refusal.
        ASSERT_EQ(run.ErrorLines().size(), 1u) << "one line, before any game: " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << "the reason: " << run.err;
        EXPECT_NE(run.err.find(c.arguments.back()), std::string::npos) << "the path: " << run.err;
        EXPECT_TRUE(run.out.empty()) << "no game is played: " << run.out;
    }
    ::chmod((directory / "locked").c_str(), 0755);
}

TEST(OutputPathTest, AReportAndAReplayMakeNoDataFolder) {
    TempDirectory directory;
    // Three separate empty folders stand for the places where a data folder could turn up, so a
    // failure tells which one was used.
    const fs::path home = directory / "home", xdg = directory / "xdg", temp = directory / "tmp";
    for (const fs::path& dir : {home, xdg, temp})
        fs::create_directories(dir);
    // The last argument 1 makes setenv replace a value the test inherited. The lambda holds the
    // paths by reference, so they must outlive the processes that use it.
    const auto environment = [&] {
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        ::setenv("TMPDIR", temp.c_str(), 1);
    };
    const fs::path replay = directory / "one.replay";
    // The replay case needs a real recording. This run gets its own --data-dir and not the changed
    // environment, so what it saves stays out of the three folders checked below.
    const Tests::Finished recorded =
        Tests::RunGame({"--headless", "--autoplay", "--data-dir", (directory / "data").string(), "--record",
                        replay.string()},
                       directory.Path());
    ASSERT_EQ(recorded.ExitCode(), 0) << recorded.err;

    const std::pair<const char*, std::vector<std::string>> runs[] = {
        {"a report", {"--report", (directory / "report").string(), "--games", "1"}},
        {"a report of the smart player",
         {"--report", (directory / "report2").string(), "--games", "1", "--autoplay", "smart"}},
        {"a replay", {"--replay", replay.string(), "--headless"}},
    };
    for (const auto& [what, arguments] : runs) {
        SCOPED_TRACE(what);
        // GameProcess is used directly because it takes the environment function along with the
        // arguments.
        Tests::GameProcess game(arguments, directory.Path(), "run", false, environment);
        const Tests::Finished run = game.Wait();
        EXPECT_EQ(run.ExitCode(), 0) << run.err;
        // The folders are not emptied between runs, so something left by the first run fails the
        // later ones too; the first trace that fails names the culprit.
        EXPECT_TRUE(fs::is_empty(xdg)) << "no player's data folder";
        EXPECT_TRUE(fs::is_empty(home));
        EXPECT_TRUE(fs::is_empty(temp)) << "no demo folder";
    }
}

} // namespace
