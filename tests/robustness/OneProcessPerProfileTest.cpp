// Two processes on one data directory: the profile lock lets one play and refuses the other in one line,
// so no coin either earned is lost; the lock goes with its process however it ends.

#include "engine/prefs/ProfileLock.h"
#include "tests/robustness/Executable.h"
#include "tests/support/TempDirectory.h"

#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

using Engine::ProfileLock;
using Tests::GameProcess;
using Tests::ReadFile;
using Tests::TempDirectory;
namespace fs = std::filesystem;

namespace {

int CoinsPrinted(const std::string& out) {
    static const std::regex line(R"(game \d+ score \d+ best \d+ shots \d+ explosions \d+ coins (\d+) .*)");
    int coins = 0;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line))
            coins += std::stoi(match[1]);
    }
    return coins;
}

TEST(OneProcessPerProfileTest, TwoRunsAtOnceKeepEveryCoinOrTheSecondIsRefusedInOneLine) {
    // Started at the same moment, again and again: scripts/soak runs many rounds
    // (SLINGMERGE_TOGETHER_ROUNDS).
    const int rounds = Tests::RoundsFrom("SLINGMERGE_TOGETHER_ROUNDS", 1);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDirectory directory;
        const fs::path data = directory / "data";
        const auto arguments = [&](int seed) {
            return std::vector<std::string>{"--headless", "--autoplay",         "--games",    "40",
                                            "--seed",     std::to_string(seed), "--data-dir", data.string()};
        };
        GameProcess a(arguments(1), directory.Path(), "a");
        GameProcess b(arguments(2), directory.Path(), "b");
        const Tests::Finished first = a.Wait();
        const Tests::Finished second = b.Wait();

        int earned = 0;
        int refused = 0;
        for (const Tests::Finished* run : {&first, &second}) {
            if (run->ExitCode() == 0) {
                earned += CoinsPrinted(run->out);
                continue;
            }
            ++refused;
            EXPECT_TRUE(run->out.empty()) << "a refused run plays nothing";
            ASSERT_EQ(run->ErrorLines().size(), 1u) << run->err;
            EXPECT_NE(run->err.find("is in use by another slingmerge"), std::string::npos) << run->err;
            EXPECT_NE(run->err.find(data.string()), std::string::npos) << "the line names the profile";
        }
        EXPECT_LE(refused, 1) << "one of the two always plays";
        const auto stored = nlohmann::json::parse(ReadFile(data / "preferences.json"));
        EXPECT_EQ(stored.at("COIN_BALANCE").get<int>(), earned) << "every coin earned is on disk";
    }
}

TEST(OneProcessPerProfileTest, TheLockIsHeldUntilItsProcessEndsEvenByKill) {
    TempDirectory directory;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ProfileLock lock = ProfileLock::Acquire(directory.Path());
        const char status = lock.GetStatus() == ProfileLock::Status::Locked ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(ready[1], &status, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char status = 0;
    ASSERT_EQ(::read(ready[0], &status, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(status, 'y');

    {
        const ProfileLock second = ProfileLock::Acquire(directory.Path());
        EXPECT_EQ(second.GetStatus(), ProfileLock::Status::InUse);
        EXPECT_EQ(second.Holder(), holder) << "the message can name the holder";
        EXPECT_NE(
            second.Message().find("in use by another slingmerge (process " + std::to_string(holder) + ")"),
            std::string::npos)
            << second.Message();
    }
    ::kill(holder, SIGKILL);
    int exit = 0;
    ::waitpid(holder, &exit, 0);
    const ProfileLock after = ProfileLock::Acquire(directory.Path());
    EXPECT_EQ(after.GetStatus(), ProfileLock::Status::Locked) << "a killed holder leaves the profile free";
}

TEST(OneProcessPerProfileTest, ALockFileThatIsASymbolicLinkIsNotFollowed) {
    TempDirectory directory;
    const fs::path victim = directory / "victim.txt";
    Tests::WriteFile(victim, "keep me");
    fs::create_symlink(victim, directory / ProfileLock::FileName);
    const ProfileLock lock = ProfileLock::Acquire(directory.Path());
    EXPECT_EQ(lock.GetStatus(), ProfileLock::Status::Failed);
    EXPECT_NE(lock.Message().find("symbolic link"), std::string::npos) << lock.Message();
    EXPECT_EQ(ReadFile(victim), "keep me");
}

} // namespace
