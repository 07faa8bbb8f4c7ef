// Names planted in the data directory never redirect a save: temporary files are created exclusively and
// never through a symbolic link, they and the data directory are private to the player, and a preference
// file that is a symbolic link is saved to its target (the link stays, the log says so once).

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/robustness/Executable.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using Engine::LogCapture;
using Engine::Preferences;
using Tests::ReadFile;
using Tests::TempDirectory;
using Tests::WriteFile;
namespace fs = std::filesystem;

namespace {

unsigned Mode(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777u;
}

TEST(UnsafePathsTest, PlantedTemporaryNamesNeverRedirectASave) {
    // Every name a save of this process could use for its temporary files, as links to a file elsewhere.
    const std::vector<std::string> planted = [] {
        std::vector<std::string> names{"preferences.json.tmp", "preferences.json.previous.tmp"};
        for (int n = 1; n <= 4; ++n) {
            const std::string suffix = ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
            names.push_back("preferences.json" + suffix);
            names.push_back("preferences.json.previous" + suffix);
        }
        return names;
    }();
    TempDirectory directory;
    const fs::path victim = directory / "victim.txt";
    const fs::path file = directory / "preferences.json";
    for (const auto& name : planted) {
        SCOPED_TRACE(name);
        WriteFile(victim, "not preferences");
        Preferences::Open(file);
        fs::create_symlink(victim, directory / name);
        Preferences::SetInt("coins", 5);
        EXPECT_TRUE(Preferences::Save());
        Preferences::SetInt("coins", 6);
        EXPECT_TRUE(Preferences::Save()) << "a second save, which keeps the first as the previous one";
        EXPECT_EQ(ReadFile(victim), "not preferences") << "the link's target is left alone";
        EXPECT_EQ(Mode(file), 0600u) << "the saved file is the player's only";
        Preferences::Open(file);
        EXPECT_EQ(Preferences::GetInt("coins"), 6);
        fs::remove(directory / name);
    }
    Preferences::OpenInMemory();
}

TEST(UnsafePathsTest, TheDataDirectoryIsMadePrivate) {
    TempDirectory directory;
    const fs::path data = directory / "share" / "slingmerge";
    const Tests::Finished run = Tests::RunGame(
        {"--headless", "--autoplay", "--games", "1", "--data-dir", data.string()}, directory.Path());
    ASSERT_EQ(run.ExitCode(), 0) << run.err;
    EXPECT_EQ(Mode(data), 0700u);
    EXPECT_EQ(Mode(directory / "share"), 0700u) << "a missing parent is made private too";
    EXPECT_EQ(Mode(data / "preferences.json"), 0600u);
}

TEST(UnsafePathsTest, ASymbolicLinkedPreferenceFileIsSavedToItsTargetAndSaidOnce) {
    TempDirectory directory;
    fs::create_directories(directory / "synced");
    const fs::path target = directory / "synced" / "slingmerge.json";
    WriteFile(target, R"({"COIN_BALANCE": 12})");
    fs::create_directories(directory / "data");
    const fs::path link = directory / "data" / "preferences.json";
    fs::create_symlink("../synced/slingmerge.json", link);

    LogCapture log;
    {
        Engine::Application app(Engine::ApplicationSettings{directory / "data"});
        EXPECT_EQ(Preferences::GetInt("COIN_BALANCE"), 12);
        for (int coins = 13; coins <= 15; ++coins) {
            Preferences::SetInt("COIN_BALANCE", coins);
            ASSERT_TRUE(Preferences::Save());
        }
    }
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_NE(ReadFile(target).find("\"COIN_BALANCE\": 15"), std::string::npos) << ReadFile(target);
    ASSERT_EQ(log.Lines().size(), 1u) << "said once, not per save";
    EXPECT_NE(log.Lines()[0].message.find("symbolic link"), std::string::npos);
    EXPECT_NE(log.Lines()[0].message.find(target.filename().string()), std::string::npos)
        << "the line names where saves go";
    Preferences::OpenInMemory();
}

} // namespace
