// A process killed at a random moment while it saves its preferences never leaves a file that cannot be
// read: the file on disk always holds one whole save, the last finished one or the one being written.

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/robustness/Executable.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDirectory.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Engine::Preferences;
using Tests::ReadFile;
using Tests::TempDirectory;
namespace fs = std::filesystem;

namespace {

// Save number i holds save = i, coins = 7 i, and one key per earlier save, so a file mixing two saves
// shows up as inconsistent values.
[[noreturn]] void SaveForever(const fs::path& file, int notify) {
    Preferences::Open(file);
    int first = Preferences::GetInt("save", 0) + 1;
    for (int i = first;; ++i) {
        Preferences::SetInt("save", i);
        Preferences::SetInt("coins", 7 * i);
        Preferences::SetInt("unlocked-" + std::to_string(i % 50), i);
        if (!Preferences::Save())
            ::_exit(3);
        // Tell the parent which save is certainly on disk.
        if (::write(notify, &i, sizeof i) != sizeof i)
            ::_exit(4);
    }
}

using CrashDuringSaveTest = Tests::SceneFixture;

TEST_F(CrashDuringSaveTest, AKilledSaveLeavesEitherTheOldOrTheNewValues) {
    TempDirectory directory;
    const fs::path file = directory / "preferences.json";
    std::mt19937 random(20261223);
    int lastConfirmed = 0;
    // scripts/soak runs thousands of rounds (SLINGMERGE_SAVE_KILL_ROUNDS).
    const int rounds = Tests::RoundsFrom("SLINGMERGE_SAVE_KILL_ROUNDS", 40);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            SaveForever(file, channel[1]);
        }
        ::close(channel[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child saved without failing";
        int confirmed = lastConfirmed;
        int value;
        while (::read(channel[0], &value, sizeof value) == sizeof value)
            confirmed = value;
        ::close(channel[0]);

        if (!fs::exists(file)) {
            ASSERT_EQ(confirmed, 0) << "a confirmed save is never lost";
            continue;
        }
        std::map<std::string, int, std::less<>> values;
        int skipped = 0;
        ASSERT_TRUE(Preferences::Parse(ReadFile(file), values, skipped)) << "the file always reads";
        EXPECT_EQ(skipped, 0);
        const int save = values["save"];
        EXPECT_GE(save, confirmed) << "the last confirmed save or the one after it";
        EXPECT_LE(save, confirmed + 1);
        EXPECT_EQ(values["coins"], 7 * save) << "one whole save, not a mix";
        EXPECT_EQ(values["unlocked-" + std::to_string(save % 50)], save);
        lastConfirmed = save;
    }
    EXPECT_GT(lastConfirmed, 0) << "the children got to save at all";

    // A temporary file left by the killed save does not disturb the next run.
    Engine::LogCapture log;
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("save"), lastConfirmed);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
