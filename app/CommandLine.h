#pragma once
// The flags of the slingmerge executable and their parsing.

#include "tools/report/SettingsSweep.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

/// The most games one run plays (--games): a report plays them once per settings file, and its counts must
/// stay well inside an int.
inline constexpr int MaxGames = 1000000;

struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    bool smart = false; ///< --autoplay smart: the demo player that aims from the physics
    bool stats = false;
    bool help = false;
    int games = 1;
    std::uint64_t seed = 1; ///< with seedGiven; otherwise a window draws a fresh one (Tools::Play::RunSeed)
    std::filesystem::path dataDirectory; ///< empty: the user's data directory
    std::filesystem::path settingsFile;  ///< empty: the shipped settings asset
    std::filesystem::path screenshotFile;
    int frames = 0; ///< windowed: stop after this many frames (0: until the window closes)
    bool seedGiven = false;
    std::filesystem::path recordFile;      ///< --record: write a replay of the run here
    std::filesystem::path replayFile;      ///< --replay: play this replay (a file, or a share link)
    std::filesystem::path linkFile;        ///< --link: print the share link of this replay file
    std::string sharePage;                 ///< --page: the page a share link points to (empty: default)
    bool daily = false;                    ///< --daily: play the daily board (today's seed from the date)
    std::filesystem::path traceFile;       ///< --trace: write the headless run's physics states here
    std::filesystem::path reportDirectory; ///< --report: write a balancing report here
    std::filesystem::path compareSettings; ///< --compare: the report's second settings file
    int jobs = 0;                          ///< --jobs: the report's worker processes (0: one per core)
    std::vector<Tools::Report::SweepAxis> sweeps; ///< --sweep NAME=V1,V2,…: the report's swept settings
};

/// Parses the arguments after the program name. Returns nothing and sets `error` for an unknown flag, a
/// missing or malformed value, or a combination that cannot run.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);

/// The usage text printed for --help and after a bad flag.
std::string Usage(const std::string& program);

} // namespace App
