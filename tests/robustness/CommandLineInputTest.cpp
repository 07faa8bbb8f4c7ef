// What a player can type: a --settings path that cannot be examined, or a file larger than the game reads,
// stops the run with one clear line (never an abort), and flags that need a window say they do not combine
// with --headless.

#include "game/settings/GamePlaySettingFile.h"
#include "tests/robustness/Executable.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using Tests::TempDirectory;
namespace fs = std::filesystem;

namespace {

TEST(CommandLineInputTest, ASettingsPathThatCannotBeExaminedGetsOneClearLine) {
    TempDirectory directory;
    fs::create_symlink("loop-b", directory / "loop-a");
    fs::create_symlink("loop-a", directory / "loop-b");
    fs::create_directories(directory / "locked");
    Tests::WriteFile(directory / "locked" / "gameplay.json", "{}");
    ::chmod((directory / "locked").c_str(), 0);
    fs::create_directories(directory / "folder");
    Tests::WriteFile(directory / "huge.json", "{}");
    fs::resize_file(directory / "huge.json", MainGame::Settings::GamePlaySettingFile::MaxFileBytes + 1);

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
    Tests::GiveToOrdinaryUser(directory / "data");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Tests::Finished run = Tests::RunGame({"--headless", "--autoplay", "--settings", c.file.string(),
                                                    "--data-dir", (directory / "data").string()},
                                                   directory.Path(), /*asOrdinaryUser=*/true);
        EXPECT_EQ(run.ExitCode(), 2) << "a clear failure, not an abort (" << run.Signal() << ")";
        ASSERT_EQ(run.ErrorLines().size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.file.filename().string()), std::string::npos) << "the line names the file";
        EXPECT_TRUE(run.out.empty());
    }
    ::chmod((directory / "locked").c_str(), 0700);
}

TEST(CommandLineInputTest, WindowFlagsDoNotCombineWithHeadless) {
    TempDirectory directory;
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--screenshot", (directory / "shot.png").string()}, "--screenshot"},
        {{"--frames", "10"}, "--frames"},
        {{"--frames", "10", "--screenshot", (directory / "shot.png").string()}, "--frames"},
    };
    for (const auto& [flags, named] : cases) {
        SCOPED_TRACE(named);
        std::vector<std::string> arguments{"--headless", "--autoplay", "--data-dir",
                                           (directory / "data").string()};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        const Tests::Finished run = Tests::RunGame(arguments, directory.Path());
        EXPECT_EQ(run.ExitCode(), 2);
        EXPECT_NE(run.err.find(std::string(named) + " needs a window: it does not combine with --headless"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.out.empty()) << "no game is played";
        EXPECT_FALSE(fs::exists(directory / "shot.png"));
    }
}

} // namespace
