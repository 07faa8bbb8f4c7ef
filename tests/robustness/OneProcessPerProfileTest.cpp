// Two processes on one data directory: the profile lock lets one play and refuses the other in one line,
// so no coin either earned is lost; the lock goes with its process however it ends. A lock that cannot be
// taken refuses the run the same way, unless the directory takes no new file (nothing can be saved there).

#include "engine/prefs/ProfileLock.h"
#include "tests/robustness/Executable.h"
#include "tests/support/TempDirectory.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sys/stat.h>

using Engine::ProfileLock;
using Tests::GameProcess;
using Tests::ReadFile;
using Tests::TempDirectory;
namespace fs = std::filesystem;

namespace {

// Checks the profile lock on two levels: whole games run as child processes, and
// ProfileLock::Acquire called directly, here or in a forked child. Children are needed because a
// lock ends with its process and because a process that gives up root cannot take it back; they
// report through pipes. File permissions do not stop root, so when the tests run as root the
// permission cases switch to the ordinary user first. CoinsPrinted adds up the coins from the
// games' printed lines, to be held against the balance on disk.
int CoinsPrinted(const std::string& out) {
    // The pattern has to match a whole line, so other output adds nothing. Each line counts as one
    // game's own coins: two lines with 3 and 4 give 7.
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

// Two outcomes are right: one run is refused while the other holds the lock, or the runs happen to
// follow one another and both play. In either case the stored balance must equal the coins printed
// by the runs that succeeded.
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
        // Both are started before either is waited for, so that they compete for the lock. Their
        // different names keep the output files apart.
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
        // Zero is allowed, for the case where one run ended before the other asked for the lock.
        EXPECT_LE(refused, 1) << "one of the two always plays";
        const auto stored = nlohmann::json::parse(ReadFile(data / "preferences.json"));
        // The data directory is new in each round, so the balance starts from nothing and the sum
        // needs no correction.
        EXPECT_EQ(stored.at("COIN_BALANCE").get<int>(), earned) << "every coin earned is on disk";
    }
}

// The child takes the lock and sleeps in pause until it is killed. SIGKILL lets no destructor run,
// so the lock can only be freed by the end of the process itself.
TEST(OneProcessPerProfileTest, TheLockIsHeldUntilItsProcessEndsEvenByKill) {
    TempDirectory directory;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The lock is kept in a named variable so that it lives on through the pause below.
        ProfileLock lock = ProfileLock::Acquire(directory.Path());
        const char status = lock.GetStatus() == ProfileLock::Status::Locked ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(ready[1], &status, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char status = 0;
    // Waits until the child has tried to lock; without this the parent could get there first. As
    // the parent's own write end is closed, a child that dies early makes read return 0 and the
    // test fails instead of hanging.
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
    // kill only sends the signal. Waiting for the child makes sure that it has ended before the
    // lock is asked for again.
    int exit = 0;
    ::waitpid(holder, &exit, 0);
    const ProfileLock after = ProfileLock::Acquire(directory.Path());
    EXPECT_EQ(after.GetStatus(), ProfileLock::Status::Locked) << "a killed holder leaves the profile free";
}

// The link points to an existing file with known content, so an Acquire that followed it and wrote
// there would show in the last check.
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

// What a player's run meets: Acquire in a child process, as the ordinary user when the test runs as root
// (root opens any file). Returns the status and the message.
std::pair<ProfileLock::Status, std::string> AcquireAsPlayer(const fs::path& directory) {
    int channel[2];
    if (::pipe(channel) != 0)
        return {ProfileLock::Status::Failed, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // "x" is what the parent receives when the change of user fails; it lies outside the
        // digits accepted below.
        std::string report = "x";
        // The group is changed first, because after setuid the process no longer has the right to
        // change it.
        if (::geteuid() != 0 || (::setgid(Tests::ordinaryUser) == 0 && ::setuid(Tests::ordinaryUser) == 0)) {
            const ProfileLock lock = ProfileLock::Acquire(directory);
            // The status travels as one leading digit with the message behind it: status 2 with
            // message "m" is sent as "2m". This holds only while the status values stay between 0
            // and 3.
            report = std::to_string(static_cast<int>(lock.GetStatus())) + lock.Message();
        }
        [[maybe_unused]] const auto written = ::write(channel[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[512];
    // Reads until end of file, which comes only because the parent closed its own write end above.
    // Reading goes before waitpid, since a child blocked on a full pipe would never end.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    if (report.empty() || report[0] < '0' || report[0] > '3')
        return {ProfileLock::Status::Failed, "the child could not become the player: " + report};
    return {static_cast<ProfileLock::Status>(report[0] - '0'), report.substr(1)};
}

// The line is drawn at whether a lock file could be there: one that exists but cannot be opened
// may be held by another run and refuses this one, while a directory that accepts no new file lets
// the game go on without a lock.
TEST(OneProcessPerProfileTest, ALockThatCannotBeTakenRefusesTheRunUnlessTheDirectoryTakesNoNewFile) {
    using Status = ProfileLock::Status;
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        std::function<void(const fs::path& directory, const fs::path& lock)> prepare;
        Status expected;
        const char* said; // in the message, beside the lock file's path when refused
        bool needsRoot = false;
    } cases[] = {
        {"a lock file nobody may open",
         [](const fs::path&, const fs::path& lock) {
             // Mode 0 shuts out the file's owner as well, so this case also works when the tests
             // do not run as root.
             Tests::WriteFile(lock, "");
             ::chmod(lock.c_str(), 0);
         },
         Status::Failed, "permission denied"},
        {"another user's lock file",
         [](const fs::path&, const fs::path& lock) {
             Tests::WriteFile(lock, ""); // root's, mode 0600: the player may not open it
             [[maybe_unused]] const int owned = ::chown(lock.c_str(), 0, 0);
             ::chmod(lock.c_str(), 0600);
         },
         Status::Failed, "permission denied", true},
        {"a directory in its place",
         [](const fs::path&, const fs::path& lock) { fs::create_directory(lock); }, Status::Failed,
         "is a directory"},
        {"a dangling symbolic link",
         [](const fs::path& directory, const fs::path& lock) {
             // The target does not exist, which must make no difference: the link itself is the
             // reason to refuse.
             fs::create_symlink(directory / "gone", lock);
         },
         Status::Failed, "symbolic link"},
        {"a read-only directory without a lock file",
         [](const fs::path& directory, const fs::path&) { ::chmod(directory.c_str(), 0500); },
         Status::Unlockable, "playing without a lock"},
        {"a read-only directory with a lock file left in it",
         [](const fs::path& directory, const fs::path& lock) {
             // The file has to be made before the directory becomes read-only. Opening an existing
             // file needs no write permission on its directory, so the lock can still be taken.
             Tests::WriteFile(lock, "");
             ::chmod(lock.c_str(), 0644);
             ::chmod(directory.c_str(), 0500);
         },
         Status::Locked, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves out this one case with a note; GTEST_SKIP would end the test and drop the cases
        // after it.
        if (c.needsRoot && !root) {
            std::cout << "[ NOTE ] \"" << c.name << "\" needs root to make a file of another user; not run\n";
            continue;
        }
        TempDirectory temp;
        const fs::path directory = temp / "data";
        fs::create_directory(directory);
        // Done before the case is prepared, so that the directory belongs to the player while
        // files made by a root test stay root's.
        Tests::GiveToOrdinaryUser(directory);
        const fs::path lock = directory / ProfileLock::FileName;
        c.prepare(directory, lock);
        // Write permission is given back straight after the attempt, so that the files inside can
        // be deleted when the temporary directory goes.
        const auto [status, message] = AcquireAsPlayer(directory);
        ::chmod(directory.c_str(), 0700);
        EXPECT_EQ(static_cast<int>(status), static_cast<int>(c.expected)) << message;
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
        if (c.expected == Status::Failed) {
            EXPECT_NE(message.find(lock.string()), std::string::npos) << message;
        }
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    }
}

// The same refusal seen from a whole game. The data directory belongs to the player and can be
// written, so the missing preference file below is due to the refusal and not to the directory's
// permissions.
TEST(OneProcessPerProfileTest, ARunWhoseLockFileCannotBeOpenedPlaysNothing) {
    TempDirectory directory;
    const fs::path data = directory / "data";
    fs::create_directory(data);
    Tests::GiveToOrdinaryUser(data);
    const fs::path lock = data / ProfileLock::FileName;
    Tests::WriteFile(lock, "");
    ::chmod(lock.c_str(), 0); // root's as well when the test runs as root
    const Tests::Finished run = Tests::RunGame(
        {"--headless", "--autoplay", "--games", "1", "--data-dir", data.string()}, directory.Path(), true);
    EXPECT_EQ(run.ExitCode(), 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << "no game is played unlocked: " << run.out;
    ASSERT_EQ(run.ErrorLines().size(), 1u) << run.err;
    EXPECT_NE(run.err.find("cannot be locked: " + lock.string() + ": permission denied"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(data / "preferences.json"))
        << "nothing saved over a profile another run may hold";
}

} // namespace
