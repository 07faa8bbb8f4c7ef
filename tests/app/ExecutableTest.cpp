// The slingmerge executable: the same seed and a fresh data directory print the same lines on every run;
// the best score and the coins persist in the data directory; a bad flag prints usage and fails.

#include "tests/support/TempDirectory.h"

#include <algorithm>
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

// Resolved from the running test binary, not the working directory: a test at build/tests/x finds
// build/app/slingmerge.
fs::path Executable() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "slingmerge";
}

struct RunResult {
    // Stays -1 unless a normal exit supplies a code.
    int exitCode = -1;
    std::vector<std::string> lines; // standard output
    std::string errors;             // standard error
};

// Wraps text for the shell in single quotes, where only the single quote itself is special. Each
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class ExecutableTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a missing build shows up as one
    // clear path.
    void SetUp() override { ASSERT_TRUE(fs::exists(Executable())) << Executable(); }

    /// Runs the executable with `arguments`, or (withProgram false) the command line `arguments` as given.
    RunResult Launch(const std::string& arguments, bool withProgram = true) {
        // Each launch overwrites the same two files, so their contents are copied into the result
        // before returning.
        const fs::path out = root / "out.txt", err = root / "err.txt";
        // The arguments reach the shell unquoted. That lets a caller put variable assignments in
        // front of the program, but paths must go through Quote first.
        const std::string command = (withProgram ? Quote(Executable().string()) + " " : std::string()) +
                                    arguments + " >" + Quote(out) + " 2>" + Quote(err);
        // The return value is a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, and WEXITSTATUS gives back 2.
        const int status = std::system(command.c_str());
        RunResult run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream output(out);
        // Line ends are dropped, and a last line without one still counts.
        for (std::string line; std::getline(output, line);)
            run.lines.push_back(line);
        std::ifstream errors(err);
        std::stringstream text;
        text << errors.rdbuf();
        run.errors = text.str();
        return run;
    }
    // Names both the seed and the data directory, so neither the default seed nor an earlier
    // profile can influence the games.
    std::string Games(int games, int seed, const fs::path& data) {
        return "--headless --autoplay --games " + std::to_string(games) + " --seed " + std::to_string(seed) +
               " --data-dir " + Quote(data.string());
    }

    // Declared before root, which is initialised from it. The framework builds a new fixture for
    // each test, so tests do not share files.
    Tests::TempDirectory directory;
    fs::path root = directory.Path();
};

TEST_F(ExecutableTest, TheSameSeedAndAFreshDataDirectoryPrintTheSameLines) {
    // The two runs need separate directories: in a shared one the second would start from the
    // first one's stored best score and its lines could differ.
    const RunResult first = Launch(Games(3, 5, root / "a"));
    const RunResult second = Launch(Games(3, 5, root / "b"));
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_EQ(first.lines.size(), 3u);
    EXPECT_EQ(first.lines, second.lines);
    // One group captures the game number; the other figures are checked for shape only, with
    // seconds to two decimals.
    const std::regex format(
        R"(game (\d+) score \d+ best \d+ shots \d+ explosions \d+ coins \d+ seconds \d+\.\d\d)");
    for (std::size_t i = 0; i < first.lines.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(first.lines[i], match, format)) << first.lines[i];
        // Games are numbered from 1, so the line at index 0 must say game 1.
        EXPECT_EQ(match[1], std::to_string(i + 1));
    }
    // Guards against output that ignores the seed, which would pass the comparison above.
    const RunResult other = Launch(Games(3, 6, root / "c"));
    ASSERT_EQ(other.exitCode, 0) << other.errors;
    EXPECT_NE(other.lines, first.lines) << "another seed plays other games";
}

TEST_F(ExecutableTest, HeadlessWithoutASeedPlaysTheFixedDefaultOne) {
    const fs::path replay = root / "run.replay";
    const RunResult unseeded = Launch("--headless --autoplay --games 2 --data-dir " + Quote(root / "a") +
                                      " --record " + Quote(replay));
    // The default is pinned twice: the lines must equal those of seed 1, and the recording must
    // name that seed.
    const RunResult seeded = Launch(Games(2, 1, root / "b"));
    ASSERT_EQ(unseeded.exitCode, 0) << unseeded.errors;
    EXPECT_EQ(unseeded.lines, seeded.lines) << "the numbers of a headless run repeat";
    std::ifstream file(replay);
    std::string header;
    // Only the first line of the recording is parsed, so it has to be a complete JSON object by
    // itself.
    std::getline(file, header);
    EXPECT_EQ(nlohmann::json::parse(header).at("seed"), 1) << header;
}

TEST_F(ExecutableTest, ADemoWithoutADataDirectoryLeavesThePlayersProfileUntouched) {
    // What scripts/play runs without a display, with the player's profile and the temporary directory
    // moved under this test's own directory.
    const fs::path home = root / "home", data = root / "xdg", temp = root / "tmp";
    // The directories must exist beforehand, because is_empty throws on a missing path.
    for (const fs::path& dir : {home, data, temp})
        fs::create_directories(dir);
    // Assignments written before a command hold for that command only, so the test process keeps
    // its own environment.
    const std::string environment = "HOME=" + Quote(home.string()) +
                                    " XDG_DATA_HOME=" + Quote(data.string()) +
                                    " TMPDIR=" + Quote(temp.string()) + " ";
    // The program is part of the arguments here, since the assignments have to come before it on
    // the command line.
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
    // Same seed and same directory: what changes between the runs comes from the stored data.
    const RunResult again = Launch(Games(1, 2, data));
    ASSERT_EQ(again.exitCode, 0) << again.errors;

    const std::regex format(
        R"(game 1 score (\d+) best (\d+) shots \d+ explosions \d+ coins (\d+) seconds .*)");
    std::smatch a, b;
    // The matches keep iterators into the result's lines, so both results must outlive them. Using
    // at(0) turns missing output into an exception.
    ASSERT_TRUE(std::regex_match(first.lines.at(0), a, format));
    ASSERT_TRUE(std::regex_match(again.lines.at(0), b, format));
    EXPECT_GE(std::stoi(b[2]), std::stoi(a[2])) << "the second run starts from the first run's best";

    std::ifstream file(data / "preferences.json");
    ASSERT_TRUE(file) << "the preferences live in the data directory";
    const auto stored = nlohmann::json::parse(file);
    // The printed coins are what one game earned, while the stored balance is the running sum: 30
    // and then 30 must be stored as 60.
    EXPECT_EQ(stored.at("COIN_BALANCE").get<int>(), std::stoi(a[3]) + std::stoi(b[3]))
        << "coins add up across runs";
    EXPECT_GE(stored.at("BEST_SCORE").get<int>(), std::stoi(b[2]));
    EXPECT_EQ(stored.at("GAMES_PLAYED").get<int>(), 2) << "the games played add up across runs";
}

TEST_F(ExecutableTest, BadFlagsPrintUsageAndFail) {
    // The data directory is appended to each case, so in the second one --data-dir stands where
    // the number of games belongs. The last case names a settings file that does not exist.
    for (const std::string& arguments : std::vector<std::string>{
             "--bogus", "--headless --autoplay --games", "--headless --autoplay --games 0",
             "--headless --autoplay --seed x", "--headless",
             "--headless --autoplay --settings " + Quote((root / "missing.json").string())}) {
        const RunResult run = Launch(arguments + " --data-dir " + Quote((root / "d").string()));
        EXPECT_NE(run.exitCode, 0) << arguments;
        // Errors must stay off standard output, so a script reading the game lines never takes a
        // message for a result.
        EXPECT_TRUE(run.lines.empty()) << arguments << ": nothing on standard output";
        EXPECT_FALSE(run.errors.empty()) << arguments;
    }
    const RunResult bogus = Launch("--bogus");
    EXPECT_NE(bogus.errors.find("usage: slingmerge"), std::string::npos) << bogus.errors;
}

TEST_F(ExecutableTest, StatsEndTheRunWithTheSimulationSpeed) {
    // One game gives one line and the flag adds one more, hence two. The speed varies from run to
    // run, so only its form is checked.
    const RunResult run = Launch(Games(1, 4, root / "s") + " --stats");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(run.lines[1], std::regex(R"(sim_speed \d+\.\d)"))) << run.lines[1];
}

TEST_F(ExecutableTest, ARecordedRunReplaysToTheSameLinesAndADamagedOneIsAClearError) {
    const fs::path replay = root / "run.replay";
    // Games already passes a plain --autoplay; this adds a second one with a value, so the
    // recording covers that choice too.
    const RunResult recorded =
        Launch(Games(2, 8, root / "r") + " --autoplay smart --record " + Quote(replay));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    ASSERT_EQ(recorded.lines.size(), 2u);
    // No seed, player or data directory is given: the replay file has to supply what the lines
    // depend on.
    const RunResult replayed = Launch("--headless --replay " + Quote(replay));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_EQ(replayed.lines, recorded.lines);

    // Cut in half: one line says what is wrong, nothing is played.
    std::string text;
    {
        std::ifstream in(replay);
        std::stringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    // The temporary stream closes at the end of the statement, so the shortened file is fully
    // written before the launch reads it.
    std::ofstream(root / "cut.replay") << text.substr(0, text.size() / 2);
    const RunResult cut = Launch("--headless --replay " + Quote(root / "cut.replay"));
    // A replay that cannot be played exits with 1; flags that clash exit with 2, as the next test
    // checks.
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.lines.empty());
    EXPECT_NE(cut.errors.find("is damaged: line"), std::string::npos) << cut.errors;
    // Exactly one line end means the message is a single line with no usage text after it.
    EXPECT_EQ(std::count(cut.errors.begin(), cut.errors.end(), '\n'), 1) << cut.errors;

    // Other settings: said in one line, nothing played.
    std::ofstream(root / "other.json") << "{\"ballShooterSetting\": {\"defaultAmmoSize\": 5}}";
    // The replay itself is intact here, so the refusal can only come from the differing settings.
    const RunResult other =
        Launch("--headless --replay " + Quote(replay) + " --settings " + Quote(root / "other.json"));
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_TRUE(other.lines.empty());
    EXPECT_NE(other.errors.find("recorded with other settings"), std::string::npos) << other.errors;
}

TEST_F(ExecutableTest, ReplayAndReportFlagsThatCannotGoTogetherAreRefused) {
    // Starts with a space so it can follow other flags. The file is never created: the cases below
    // must be refused for their flags, with exit code 2, before its absence matters.
    const std::string replay = " --replay " + Quote((root / "x.replay").string());
    for (const std::string& arguments : std::vector<std::string>{
             "--headless --autoplay" + replay, replay + " --seed 3", "--headless --autoplay --record",
             "--report " + Quote(root.string()) + " --record x",
             "--headless --autoplay --compare " + Quote((root / "a.json").string()), "--report" + replay,
             "--headless --autoplay --jobs 2", "--report " + Quote(root.string()) + " --jobs 0",
             "--headless --autoplay --sweep ballSetting.explosiveLimit=4,5",
             "--report " + Quote(root.string()) + " --sweep ballSetting.explosiveLimit",
             "--report " + Quote(root.string()) + " --sweep a.b=1 --compare " +
                 Quote((root / "a.json").string())}) {
        const RunResult run = Launch(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_FALSE(run.errors.empty()) << arguments;
    }
    // This combination is allowed, so the run gets as far as looking for the file and fails with 1
    // instead of 2.
    const RunResult missing = Launch("--headless" + replay);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("there is no replay at"), std::string::npos) << missing.errors;
}

TEST_F(ExecutableTest, AReportIsOneSelfContainedPageAndItsNumbers) {
    const fs::path dir = root / "report";
    // A load of 8 against the shipped 20 makes the difference in mean shots large enough to show
    // in four games.
    std::ofstream(root / "short.json") << "{\"ballShooterSetting\": {\"defaultAmmoSize\": 8}}";
    const RunResult run =
        Launch("--report " + Quote(dir) + " --games 4 --seed 3 --compare " + Quote(root / "short.json"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Progress counts both settings: 4 games for the shipped ones and 4 for the compared ones make
    // 8.
    EXPECT_NE(run.errors.find("report: 8/8 games"), std::string::npos) << "progress: " << run.errors;
    EXPECT_NE(run.errors.find("games/s"), std::string::npos);
    EXPECT_NE(run.errors.find("s left"), std::string::npos);

    std::ifstream json(dir / "report.json");
    ASSERT_TRUE(json);
    const auto numbers = nlohmann::json::parse(json);
    ASSERT_EQ(numbers.at("runs").size(), 2u);
    // The shipped settings come first in the list and the compared ones second; the checks below
    // rely on that order.
    const auto& shipped = numbers["runs"][0];
    const auto& shorter = numbers["runs"][1];
    ASSERT_EQ(shipped.at("games").size(), 4u);
    EXPECT_EQ(shipped["games"][0].at("shots").get<int>() >= 20, true) << "the shipped load is 20 balls";
    EXPECT_LT(shorter["summary"]["shots"]["mean"].get<double>(),
              shipped["summary"]["shots"]["mean"].get<double>())
        << "fewer balls in the shooter, fewer shots";
    for (const char* figure : {"score", "shots", "merges", "explosions", "coins", "refillFromExplosions",
                               "greyHits", "ballsAtEnd", "seconds"}) {
        // Adding up the bins catches a game that was dropped or counted twice: four games must
        // give exactly 4 for each figure.
        int counted = 0;
        for (const auto& count : shipped["histograms"][figure]["counts"])
            counted += count.get<int>();
        EXPECT_EQ(counted, 4) << figure << ": every game in one bin";
    }
    double ranDry = 0.0;
    // Several endings share this opening, told apart by what follows it, so their shares are
    // added: 0.75 and 0.25 make 1.
    for (const auto& [ending, share] : shipped["causes"].items())
        if (ending.rfind("out of balls", 0) == 0)
            ranDry += share["share"].get<double>();
    EXPECT_DOUBLE_EQ(ranDry, 1.0) << "every game ran out of balls, with some balls or none left";
    EXPECT_FALSE(shipped.at("shop").empty());

    std::ifstream page(dir / "report.html");
    std::stringstream html;
    html << page.rdbuf();
    const std::string text = html.str();
    // Searching backwards from position 0 can match only at the start, so this tests the first
    // characters of the page.
    EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '<') > 100, true);
    std::size_t svgs = 0;
    // Each search starts one character past the last hit; starting at the hit itself would never
    // end.
    for (std::size_t at = text.find("<svg"); at != std::string::npos; at = text.find("<svg", at + 1))
        ++svgs;
    EXPECT_EQ(svgs, 16u) << "a histogram of each figure and the balls on the board by shot";
    // These are the usual ways for a page to load or point to something else, so finding none
    // shows that it stands alone.
    for (const char* outside : {"<script", "src=", "href=", "@import", "url("})
        EXPECT_EQ(text.find(outside), std::string::npos) << "nothing from elsewhere: " << outside;
    EXPECT_NE(text.find("short.json"), std::string::npos) << "the compared settings are named";
    EXPECT_NE(text.find("Games to afford each shop set"), std::string::npos);
    EXPECT_NE(text.find("How games ended"), std::string::npos);
}

} // namespace

namespace {

TEST_F(ExecutableTest, ALinkMadeFromAReplayFilePlaysTheSameGameAndADamagedOneIsRefusedInOneLine) {
    const fs::path replay = root / "game.replay";
    const RunResult recorded = Launch(Games(1, 6, root / "r") + " --record " + Quote(replay.string()));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    const RunResult linked = Launch("--link " + Quote(replay.string()) + " --page https://example.org/game/");
    ASSERT_EQ(linked.exitCode, 0) << linked.errors;
    // The link must be the only line on standard output, so it can be passed on as it is.
    ASSERT_EQ(linked.lines.size(), 1u);
    const std::string& link = linked.lines[0];
    EXPECT_TRUE(link.starts_with("https://example.org/game/#replay=")) << link;

    // The link goes where the other tests pass a file path, and no recording is named, so the game
    // has to come from the link itself.
    const RunResult played = Launch("--headless --replay " + Quote(link));
    EXPECT_EQ(played.exitCode, 0) << played.errors;
    EXPECT_EQ(played.lines, recorded.lines);

    // The cut removes the last third, so the link still begins as before but its data is
    // incomplete.
    std::string cut = link.substr(0, link.size() * 2 / 3);
    const RunResult refused = Launch("--headless --replay " + Quote(cut));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.lines.empty());
    EXPECT_NE(refused.errors.find("link"), std::string::npos) << refused.errors;
    EXPECT_EQ(std::count(refused.errors.begin(), refused.errors.end(), '\n'), 1) << refused.errors;

    // A run with a settings file of its own makes no link: a link plays the shipped settings.
    std::ifstream shipped(fs::path(std::getenv("SLINGMERGE_SOURCE_DIR")) / "assets" / "gameplay.json");
    std::stringstream settings;
    settings << shipped.rdbuf();
    // The copy differs from the shipped file by one added newline only, yet a run that names it
    // must still be refused a link.
    std::ofstream(root / "mine.json") << settings.str() << "\n";
    const fs::path own = root / "own.replay";
    // The run itself has to succeed, so that the refusal below comes from making the link and not
    // from a missing recording.
    ASSERT_EQ(Launch(Games(1, 6, root / "o") + " --settings " + Quote((root / "mine.json").string()) +
                     " --record " + Quote(own.string()))
                  .exitCode,
              0);
    const RunResult other = Launch("--link " + Quote(own.string()));
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.errors.find("shipped settings only"), std::string::npos) << other.errors;
}

} // namespace
