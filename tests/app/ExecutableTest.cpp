// The slingmerge executable: the same seed and a fresh data directory print the same lines on every run;
// the best score and the coins persist in the data directory; a bad flag prints usage and fails.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path Executable() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "slingmerge";
}

struct RunResult {
    int exitCode = -1;
    std::vector<std::string> lines; // standard output
    std::string errors;             // standard error
};

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Executable())) << Executable();
        char pattern[] = "/tmp/slingmerge-exe-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    /// Runs the executable with `arguments`, or (withProgram false) the command line `arguments` as given.
    RunResult Launch(const std::string& arguments, bool withProgram = true) {
        const fs::path out = root / "out.txt", err = root / "err.txt";
        const std::string command = (withProgram ? Quote(Executable().string()) + " " : std::string()) +
                                    arguments + " >" + Quote(out) + " 2>" + Quote(err);
        const int status = std::system(command.c_str());
        RunResult run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream output(out);
        for (std::string line; std::getline(output, line);)
            run.lines.push_back(line);
        std::ifstream errors(err);
        std::stringstream text;
        text << errors.rdbuf();
        run.errors = text.str();
        return run;
    }
    std::string Games(int games, int seed, const fs::path& data) {
        return "--headless --autoplay --games " + std::to_string(games) + " --seed " + std::to_string(seed) +
               " --data-dir " + Quote(data.string());
    }

    fs::path root;
};

TEST_F(ExecutableTest, TheSameSeedAndAFreshDataDirectoryPrintTheSameLines) {
    const RunResult first = Launch(Games(3, 5, root / "a"));
    const RunResult second = Launch(Games(3, 5, root / "b"));
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_EQ(first.lines.size(), 3u);
    EXPECT_EQ(first.lines, second.lines);
    const std::regex format(
        R"(game (\d+) score \d+ best \d+ shots \d+ explosions \d+ coins \d+ seconds \d+\.\d\d)");
    for (std::size_t i = 0; i < first.lines.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(first.lines[i], match, format)) << first.lines[i];
        EXPECT_EQ(match[1], std::to_string(i + 1));
    }
    const RunResult other = Launch(Games(3, 6, root / "c"));
    ASSERT_EQ(other.exitCode, 0) << other.errors;
    EXPECT_NE(other.lines, first.lines) << "another seed plays other games";
}

TEST_F(ExecutableTest, ADemoWithoutADataDirectoryLeavesThePlayersProfileUntouched) {
    // What scripts/play runs without a display, with the player's profile and the temporary directory
    // moved under this test's own directory.
    const fs::path home = root / "home", data = root / "xdg", temp = root / "tmp";
    for (const fs::path& dir : {home, data, temp})
        fs::create_directories(dir);
    const std::string environment = "HOME=" + Quote(home.string()) +
                                    " XDG_DATA_HOME=" + Quote(data.string()) +
                                    " TMPDIR=" + Quote(temp.string()) + " ";
    const RunResult demo =
        Launch(environment + Quote(Executable().string()) + " --headless --autoplay --games 2 --seed 1",
               /*withProgram*/ false);
    ASSERT_EQ(demo.exitCode, 0) << demo.errors;
    EXPECT_EQ(demo.lines.size(), 2u) << "the demo plays its games";
    EXPECT_TRUE(fs::is_empty(data)) << "nothing in the player's data directory";
    EXPECT_TRUE(fs::is_empty(home)) << "nothing in the player's home";
    EXPECT_TRUE(fs::is_empty(temp)) << "the demo's own directory is removed at the end";

    // With --data-dir the run keeps its records where it is told.
    const RunResult kept =
        Launch(environment + Quote(Executable().string()) + " " + Games(1, 1, root / "kept"),
               /*withProgram*/ false);
    ASSERT_EQ(kept.exitCode, 0) << kept.errors;
    EXPECT_TRUE(fs::exists(root / "kept" / "preferences.json"));
}

TEST_F(ExecutableTest, TheBestScoreAndTheCoinsPersistInTheDataDirectory) {
    const fs::path data = root / "data";
    const RunResult first = Launch(Games(1, 2, data));
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const RunResult again = Launch(Games(1, 2, data));
    ASSERT_EQ(again.exitCode, 0) << again.errors;

    const std::regex format(
        R"(game 1 score (\d+) best (\d+) shots \d+ explosions \d+ coins (\d+) seconds .*)");
    std::smatch a, b;
    ASSERT_TRUE(std::regex_match(first.lines.at(0), a, format));
    ASSERT_TRUE(std::regex_match(again.lines.at(0), b, format));
    EXPECT_GE(std::stoi(b[2]), std::stoi(a[2])) << "the second run starts from the first run's best";

    std::ifstream file(data / "preferences.json");
    ASSERT_TRUE(file) << "the preferences live in the data directory";
    const auto stored = nlohmann::json::parse(file);
    EXPECT_EQ(stored.at("COIN_BALANCE").get<int>(), std::stoi(a[3]) + std::stoi(b[3]))
        << "coins add up across runs";
    EXPECT_GE(stored.at("BEST_SCORE").get<int>(), std::stoi(b[2]));
    EXPECT_EQ(stored.at("GAMES_PLAYED").get<int>(), 2) << "the games played add up across runs";
}

TEST_F(ExecutableTest, BadFlagsPrintUsageAndFail) {
    for (const std::string& arguments : std::vector<std::string>{
             "--bogus", "--headless --autoplay --games", "--headless --autoplay --games 0",
             "--headless --autoplay --seed x", "--headless",
             "--headless --autoplay --settings " + Quote((root / "missing.json").string())}) {
        const RunResult run = Launch(arguments + " --data-dir " + Quote((root / "d").string()));
        EXPECT_NE(run.exitCode, 0) << arguments;
        EXPECT_TRUE(run.lines.empty()) << arguments << ": nothing on standard output";
        EXPECT_FALSE(run.errors.empty()) << arguments;
    }
    const RunResult bogus = Launch("--bogus");
    EXPECT_NE(bogus.errors.find("usage: slingmerge"), std::string::npos) << bogus.errors;
}

TEST_F(ExecutableTest, StatsEndTheRunWithTheSimulationSpeed) {
    const RunResult run = Launch(Games(1, 4, root / "s") + " --stats");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(run.lines[1], std::regex(R"(sim_speed \d+\.\d)"))) << run.lines[1];
}

} // namespace
