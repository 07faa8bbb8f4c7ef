#pragma once
// The slingmerge executable started as a player starts it, in a window, for the tests that watch whole
// runs: each test gets a temporary folder with a short game's settings (three balls, the board gone two
// seconds after the last), and Launch() runs the game with the given flags and keeps what it printed.

#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace WindowTests {

/// What a run of the executable printed and how it ended.
struct Launched {
    int exitCode = -1;
    std::vector<std::string> lines; ///< standard output, a line each
    std::string errors;             ///< standard error, whole
};

class WindowedGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream shipped(std::filesystem::path(std::getenv("SLINGMERGE_SOURCE_DIR")) / "assets" /
                              "gameplay.json");
        auto settings = nlohmann::json::parse(shipped);
        settings["ballShooterSetting"]["defaultAmmoSize"] = 3;
        settings["boardStateHandlerSetting"]["onBoardDestroyedDelayTime"] = 2;
        std::ofstream(root / "short.json") << settings.dump(2);
    }

    static std::filesystem::path Executable() {
        return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" /
               "slingmerge";
    }

    /// Runs the game with `arguments` (already quoted for the shell), without sound, and waits for its end.
    Launched Launch(const std::string& arguments) {
        const std::string command = "SDL_AUDIODRIVER=dummy '" + Executable().string() + "' " + arguments +
                                    " >'" + (root / "out.txt").string() + "' 2>'" +
                                    (root / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        Launched run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream out(root / "out.txt");
        for (std::string line; std::getline(out, line);)
            run.lines.push_back(line);
        std::ifstream err(root / "err.txt");
        std::stringstream text;
        text << err.rdbuf();
        run.errors = text.str();
        return run;
    }

    /// The short game's settings, as a flag.
    std::string Short() const { return " --settings '" + (root / "short.json").string() + "'"; }

    Tests::TempDirectory directory;
    std::filesystem::path root = directory.Path();
};

} // namespace WindowTests
