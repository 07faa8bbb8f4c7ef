// Two games started at once on one data directory, one of them killed (SIGKILL) at a random moment and the
// other ended by SIGTERM, round after round: whoever reads the preference file, while they run or after,
// finds it whole, and neither the coins nor the best score ever go backwards.
//
// SLINGMERGE_KILL_ROUNDS sets the number of rounds (scripts/soak runs a few hundred).

#include "engine/prefs/Preferences.h"
#include "tests/robustness/Executable.h"
#include "tests/support/TempDirectory.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

using Engine::Preferences;
using Tests::GameProcess;
using Tests::TempDirectory;
namespace fs = std::filesystem;

namespace {

int Rounds() {
    const char* text = std::getenv("SLINGMERGE_KILL_ROUNDS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 12;
}

struct Progress {
    int coins = 0;
    int best = 0;
};

// Reads the file as another program would at any moment; false (with a failure) when it is not whole.
bool Check(const fs::path& file, Progress& last, const std::string& when) {
    if (!fs::exists(file))
        return last.coins == 0 && last.best == 0;
    std::map<std::string, int, std::less<>> values;
    int skipped = 0;
    const std::string text = GameProcess::Read(file);
    if (text.empty() || !Preferences::Parse(text, values, skipped) || skipped != 0) {
        ADD_FAILURE() << when << ": the file is not whole: '" << text << "'";
        return false;
    }
    const Progress now{values["COIN_BALANCE"], values["BEST_SCORE"]};
    EXPECT_GE(now.coins, last.coins) << when << ": the coins went backwards";
    EXPECT_GE(now.best, last.best) << when << ": the best score went backwards";
    const bool forwards = now.coins >= last.coins && now.best >= last.best;
    last = now;
    return forwards;
}

TEST(TwoProcessKillTest, AKilledGameNeverLeavesTheFileEmptyOrAValueGoneBackwards) {
    TempDirectory directory;
    const fs::path data = directory / "data";
    const fs::path file = data / "preferences.json";
    std::mt19937 random(20261224);
    Progress last;
    int refused = 0;
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        const std::string when = "round " + std::to_string(round);
        const auto arguments = [&](int seed) {
            return std::vector<std::string>{"--headless", "--autoplay",         "--games",    "100000",
                                            "--seed",     std::to_string(seed), "--data-dir", data.string()};
        };
        GameProcess a(arguments(2 * round), directory.Path(), "a");
        GameProcess b(arguments(2 * round + 1), directory.Path(), "b");
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(random() % 1500);
        while (std::chrono::steady_clock::now() < until) {
            ASSERT_TRUE(Check(file, last, when + ", while running"));
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        GameProcess& killed = random() % 2 ? a : b;
        GameProcess& ended = &killed == &a ? b : a;
        killed.Signal(SIGKILL);
        ended.Signal(SIGTERM);
        const Tests::Finished k = killed.Wait();
        const Tests::Finished e = ended.Wait();
        for (const Tests::Finished* run : {&k, &e})
            if (run->Exited()) {
                // Only the refusal ends a run by itself here.
                EXPECT_EQ(run->ExitCode(), 1) << when << ": " << run->err;
                EXPECT_NE(run->err.find("in use by another slingmerge"), std::string::npos)
                    << when << ": " << run->err;
                ++refused;
            }
        ASSERT_TRUE(Check(file, last, when + ", after"));
    }
    EXPECT_GT(last.coins, 0) << "the games got to save";
    // The next run clears the temporary files that killed saves left behind.
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("COIN_BALANCE"), last.coins);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    Preferences::OpenInMemory();
    std::cout << rounds << " rounds, " << refused << " second runs refused, " << last.coins
              << " coins kept\n";
}

} // namespace
