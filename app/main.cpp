// slingmerge: the game's executable. A window by default; --headless --autoplay plays whole games without one
// and prints one line per game. See Usage() for the flags.

#include "CommandLine.h"
#include "DemoDataDirectory.h"
#include "RunOutcome.h"
#include "SettingsFileCheck.h"
#include "TerminationSignals.h"
#include "content/scenes/MainScene.h"
#include "content/settings/GamePlayAsset.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/ProfileLock.h"
#include "tools/play/AutoPlayer.h"
#include "tools/play/AutoPlayerDriver.h"
#include "tools/play/DailyBoard.h"
#include "tools/play/HeadlessSession.h"
#include "tools/play/RunSeed.h"
#include "tools/replay/Fingerprints.h"
#include "tools/replay/ReplayFile.h"
#include "tools/replay/ReplayPlayback.h"
#include "tools/replay/ShareLink.h"
#include "tools/report/BalanceReport.h"

#if SLINGMERGE_WINDOWED
#include "WindowSession.h"
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "slingmerge";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "slingmerge";
    return std::filesystem::current_path() / "slingmerge-data";
}

/// The seed of a headless run or a report: the one given, else the fixed default (a window draws its own).
std::uint64_t FixedRunSeed(const App::CommandLine& options, Tools::Play::RunKind kind) {
    return Tools::Play::RunSeed(kind, options.seedGiven ? std::optional<std::uint64_t>(options.seed)
                                                        : std::nullopt);
}

bool PrepareDataDirectory(const std::filesystem::path& directory) {
    if (const std::string error = Engine::CreateDataDirectory(directory); !error.empty()) {
        std::cerr << "slingmerge: cannot use the data directory " << directory << ": " << error << "\n";
        return false;
    }
    return true;
}

int RunHeadless(const App::CommandLine& options) {
    Tools::Play::SessionOptions session;
    session.seed = FixedRunSeed(options, Tools::Play::RunKind::Headless);
    if (options.daily) {
        session.daily = Tools::Play::Today();
        session.seed = Tools::Play::DailySeed(session.daily);
    }
    session.dataDirectory = options.dataDirectory;
    session.settingsFile = options.settingsFile;
    session.level =
        options.smart ? Tools::Play::AutoPlayerLevel::Smart : Tools::Play::AutoPlayerLevel::Simple;
    session.record = !options.recordFile.empty();

    const auto wallStart = std::chrono::steady_clock::now();
    Tools::Play::HeadlessSession run(session);
    for (int game = 1; game <= options.games; ++game) {
        const auto record = run.PlayGame();
        if (!record) {
            if (App::TerminationSignal())
                break;
            std::cerr << "slingmerge: game " << game << " did not finish\n";
            return 1;
        }
        std::cout << record->Line() << "\n" << std::flush;
    }
    if (session.record) {
        std::string error;
        if (!Tools::Replay::WriteReplayFile(options.recordFile, run.Recording(), error)) {
            std::cerr << "slingmerge: " << error << "\n";
            return 1;
        }
    }
    if (options.stats) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        char line[64];
        std::snprintf(line, sizeof line, "sim_speed %.1f", wall > 0.0 ? run.ScaledSeconds() / wall : 0.0);
        std::cout << line << "\n";
    }
    return 0;
}

int RunReplay(const App::CommandLine& options) {
    std::string error;
    const std::string given = options.replayFile.string();
    // A link is read as a link even when a file of that name might exist: it cannot be a replay file's.
    const auto replay = Tools::Replay::LooksLikeShareLink(given)
                            ? Tools::Replay::DecodeShareLink(given, error)
                            : Tools::Replay::ReadReplayFile(given, error);
    if (!replay) {
        std::cerr << "slingmerge: " << error << "\n";
        return 1;
    }
    if (options.headless)
        return Tools::Replay::PlayReplayHeadless(*replay, options.settingsFile, std::cout, std::cerr);
#if SLINGMERGE_WINDOWED
    return App::WatchReplayInWindow(*replay, options);
#else
    std::cerr << "slingmerge: this build has no window; play the replay with --headless\n";
    return 2;
#endif
}

int PrintLink(const App::CommandLine& options) {
    std::string error;
    const auto replay = Tools::Replay::ReadReplayFile(options.linkFile, error);
    if (!replay) {
        std::cerr << "slingmerge: " << error << "\n";
        return 1;
    }
    if (const std::string shipped = Tools::Replay::SettingsHash(Content::GamePlayAsset::DefaultPath());
        replay->header.settingsHash != shipped) {
        std::cerr << "slingmerge: " << options.linkFile.string()
                  << " was recorded with other settings than the shipped ones; a link plays the shipped "
                     "settings only\n";
        return 1;
    }
    Tools::Replay::Replay shared = *replay;
    shared.header.settingsFile.clear();
    std::cout << Tools::Replay::ShareLink(shared, options.sharePage.empty()
                                                      ? Tools::Replay::DefaultSharePage
                                                      : std::string_view(options.sharePage))
              << "\n";
    return 0;
}

int RunReport(const App::CommandLine& options) {
    Tools::Report::ReportOptions report;
    report.directory = options.reportDirectory;
    report.games = options.games;
    report.seed = FixedRunSeed(options, Tools::Play::RunKind::Report);
    report.level = options.smart ? Tools::Play::AutoPlayerLevel::Smart : Tools::Play::AutoPlayerLevel::Simple;
    report.settingsFile = options.settingsFile;
    report.compareSettings = options.compareSettings;
    report.terminal = ::isatty(STDERR_FILENO) == 1;
    std::string error;
    if (!Tools::Report::MakeBalanceReport(report, std::cerr, error)) {
        std::cerr << "slingmerge: " << error << "\n";
        return 1;
    }
    std::cout << "report: " << (options.reportDirectory / "report.html").string() << "\n";
    return 0;
}

int RunInWindow(const App::CommandLine& options) {
#if SLINGMERGE_WINDOWED
    return App::RunWindowSession(options);
#else
    (void)options;
    std::cerr << "slingmerge: this build has no window (SDL2 was not found when it was configured).\n"
                 "Play without one: slingmerge --headless --autoplay --games 3\n";
    return 2;
#endif
}

} // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "slingmerge";
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    auto options = App::ParseCommandLine(arguments, error);
    if (!options) {
        std::cerr << program << ": " << error << "\n" << App::Usage(program);
        return 2;
    }
    if (options->help) {
        std::cout << App::Usage(program);
        return 0;
    }
    if (!options->linkFile.empty())
        return PrintLink(*options);
    // A demo keeps the player's profile untouched (see DemoDataDirectory).
    std::optional<App::DemoDataDirectory> demoData;
    if (options->dataDirectory.empty() && options->autoplay) {
        if (demoData.emplace().Path().empty())
            return 1;
        options->dataDirectory = demoData->Path();
    }
    if (options->dataDirectory.empty())
        options->dataDirectory = DefaultDataDirectory();
    if (!PrepareDataDirectory(options->dataDirectory))
        return 1;
    for (const auto& file : {options->settingsFile, options->compareSettings}) {
        if (file.empty())
            continue;
        if (const std::string problem = App::SettingsFileProblem(file); !problem.empty()) {
            std::cerr << program << ": " << problem << "\n";
            return 2;
        }
    }
    // A replay and a report play on preferences held in memory: they leave the profile alone and need no
    // lock.
    if (!options->replayFile.empty())
        return RunReplay(*options);
    if (!options->reportDirectory.empty())
        return RunReport(*options);
    // Held until the process ends: no other slingmerge saves over this one's progress.
    const Engine::ProfileLock profile = Engine::ProfileLock::Acquire(options->dataDirectory);
    if (profile.GetStatus() == Engine::ProfileLock::Status::InUse ||
        profile.GetStatus() == Engine::ProfileLock::Status::Failed) {
        std::cerr << program << ": " << profile.Message() << "\n";
        return 1;
    }
    if (profile.GetStatus() == Engine::ProfileLock::Status::Unlockable)
        Engine::Log::Warning(profile.Message() + ".");
    App::CatchTerminationSignals();
    return App::FinishRun(options->headless ? RunHeadless(*options) : RunInWindow(*options));
}
