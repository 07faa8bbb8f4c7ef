// slingmerge: the game's executable. A window by default; --headless --autoplay plays whole games without one
// and prints one line per game. See Usage() for the flags.

#include "CommandLine.h"
#include "DemoDataDirectory.h"
#include "OutputPaths.h"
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

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/slingmerge;
// without it HOME=/home/p gives /home/p/.local/share/slingmerge; without either the folder lies
// under the current directory. This only names the path: main has PrepareDataDirectory create it.
std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "slingmerge";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "slingmerge";
    return std::filesystem::current_path() / "slingmerge-data";
}

/// The seed of a headless run or a report: the one given, else the fixed default (a window draws its own).
std::uint64_t FixedRunSeed(const App::CommandLine& options, Tools::Play::RunKind kind) {
    // The optional keeps a seed that was typed, even 0, apart from no seed at all.
    return Tools::Play::RunSeed(kind, options.seedGiven ? std::optional<std::uint64_t>(options.seed)
                                                        : std::nullopt);
}

// An empty error string means success. On false the message is already printed, so main only
// returns.
bool PrepareDataDirectory(const std::filesystem::path& directory) {
    if (const std::string error = Engine::CreateDataDirectory(directory); !error.empty()) {
        std::cerr << "slingmerge: cannot use the data directory " << directory << ": " << error << "\n";
        return false;
    }
    return true;
}

// Flags that were not given stay in the list with an empty path, so code that walks it must expect
// those, as CheckOutputs does. main uses the same list again once the data directory is known.
std::vector<App::NamedPath> Outputs(const App::CommandLine& options) {
    std::vector<App::NamedPath> outputs{{"--record", options.recordFile},
                                        {"--screenshot", options.screenshotFile}};
    // The folder is listed as the files written into it: for a folder out, out/report.html and
    // out/report.json are what gets compared with the inputs.
    if (!options.reportDirectory.empty()) {
        outputs.push_back({"--report", options.reportDirectory / "report.html"});
        outputs.push_back({"--report", options.reportDirectory / "report.json"});
    }
    return outputs;
}

/// Empty when every output of the run can be written and none of them is one of its inputs; otherwise
/// the line to show. Runs before the first game, so a run never plays for a file it cannot keep.
std::string CheckOutputs(const App::CommandLine& options) {
    // Without --settings the run still reads the default settings file, so that path is entered as
    // the input; otherwise an output could be aimed at it unnoticed.
    const std::vector<App::NamedPath> inputs{{"--settings", options.settingsFile.empty()
                                                                ? Content::GamePlayAsset::DefaultPath()
                                                                : options.settingsFile},
                                             {"--compare", options.compareSettings},
                                             {"--replay", options.replayFile}};
    if (std::string problem = App::OutputOverInputProblem(Outputs(options), inputs); !problem.empty())
        return problem;
    for (const App::NamedPath& output : Outputs(options)) {
        // The two report files are left to the check of their folder as a whole, below.
        if (output.path.empty() || output.flag == "--report")
            continue;
        if (std::string problem = App::OutputFileProblem(output); !problem.empty())
            return problem;
    }
    if (!options.reportDirectory.empty())
        return App::ReportDirectoryProblem(options.reportDirectory);
    return {};
}

// Plays the games one after another on a single session. A failure inside the loop breaks out
// instead of returning, so the recording and the trace of the games already played are still
// written before the status is handed back.
int RunHeadless(const App::CommandLine& options) {
    Tools::Play::SessionOptions session;
    session.seed = FixedRunSeed(options, Tools::Play::RunKind::Headless);
    if (options.daily) {
        // The date is read once and the seed derived from that stored value, so the two agree even
        // when midnight passes during the run.
        session.daily = Tools::Play::Today();
        session.seed = Tools::Play::DailySeed(session.daily);
    }
    session.dataDirectory = options.dataDirectory;
    session.settingsFile = options.settingsFile;
    session.level =
        options.smart ? Tools::Play::AutoPlayerLevel::Smart : Tools::Play::AutoPlayerLevel::Simple;
    // Both switches are set before the session is constructed from these options, and decide again
    // after the loop whether there is a file to write.
    session.record = !options.recordFile.empty();
    session.traceStates = !options.traceFile.empty();

    // Taken before the session is constructed, so that its setup counts in the wall time behind
    // sim_speed.
    const auto wallStart = std::chrono::steady_clock::now();
    Tools::Play::HeadlessSession run(session);
    int status = 0;
    for (int game = 1; game <= options.games; ++game) {
        const auto record = run.PlayGame();
        if (!record) {
            // A missing record has two causes. After a termination signal the loop just stops with
            // status 0, because main ends the process by that signal later; without one the game
            // itself failed to finish and the run returns 1.
            if (App::TerminationSignal())
                break;
            std::cerr << "slingmerge: game " << game << " did not finish\n";
            status = 1;
            break;
        }
        // Flushed game by game, so a reader on a pipe gets each line as the game ends and a failed
        // write shows in the stream's state at the test below.
        std::cout << record->Line() << "\n" << std::flush;
        if (!std::cout) {
            // Nobody reads the lines any more (a closed pipe): the games played so far are kept, saved and
            // recorded, and the run fails, as its output is incomplete.
            std::cerr << "slingmerge: the standard output is closed; stopped after game " << game << "\n";
            status = 1;
            break;
        }
    }
    // Reached after a break as well as after the last game. A recording that cannot be written
    // ends the run with 1 at once, before the trace is tried.
    if (session.record) {
        std::string error;
        if (!Tools::Replay::WriteReplayFile(options.recordFile, run.Recording(), error)) {
            std::cerr << "slingmerge: " << error << "\n";
            return 1;
        }
    }
    if (session.traceStates) {
        std::string error;
        if (!Tools::Replay::WriteStateTraceFile(options.traceFile, run.States(), error)) {
            std::cerr << "slingmerge: " << error << "\n";
            return 1;
        }
    }
    // A failed run keeps its own status and prints no speed. A run stopped by a signal has status
    // 0 here and still prints it.
    if (status != 0)
        return status;
    if (options.stats) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        char line[64];
        // Game seconds per real second: 600 scaled seconds played in 12 seconds of wall time print
        // "sim_speed 50.0". A wall time of zero prints 0.0 instead of dividing by it.
        std::snprintf(line, sizeof line, "sim_speed %.1f", wall > 0.0 ? run.ScaledSeconds() / wall : 0.0);
        std::cout << line << "\n";
    }
    return 0;
}

// Returns 1 when the link or file cannot be read and 2 when a window is wanted but not built in;
// otherwise the playback's own result is the exit code.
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
    if (options.headless) {
        if (options.traceFile.empty())
            return Tools::Replay::PlayReplayHeadless(*replay, options.settingsFile, std::cout, std::cerr);
        Tools::Replay::StateTrace states;
        const int result =
            Tools::Replay::PlayReplayHeadless(*replay, options.settingsFile, std::cout, std::cerr, &states);
        // The trace is written whatever the playback returned, so a replay that failed leaves its
        // states to look at. Failing to write it gives 1 in place of that result.
        if (!Tools::Replay::WriteStateTraceFile(options.traceFile, states, error)) {
            std::cerr << "slingmerge: " << error << "\n";
            return 1;
        }
        return result;
    }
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
    // The hash in the recording's header decides, not the settings path beside it: a recording
    // made with --settings is accepted as long as its hash equals that of the default file.
    if (const std::string shipped = Tools::Replay::SettingsHash(Content::GamePlayAsset::DefaultPath());
        replay->header.settingsHash != shipped) {
        std::cerr << "slingmerge: " << options.linkFile.string()
                  << " was recorded with other settings than the shipped ones; a link plays the shipped "
                     "settings only\n";
        return 1;
    }
    // Works on a copy whose settings path is emptied, so that a path from the recording machine
    // does not travel in the link. The hash check above has already shown that the default
    // settings will do.
    Tools::Replay::Replay shared = *replay;
    shared.header.settingsFile.clear();
    std::cout << Tools::Replay::ShareLink(shared, options.sharePage.empty()
                                                      ? Tools::Replay::DefaultSharePage
                                                      : std::string_view(options.sharePage))
              << "\n";
    return 0;
}

// Fills the report's options from the command line and turns the outcome into an exit code.
// Progress goes to the standard error, and the standard output gets only the final line with the
// report's path.
int RunReport(const App::CommandLine& options) {
    Tools::Report::ReportOptions report;
    report.directory = options.reportDirectory;
    report.games = options.games;
    report.seed = FixedRunSeed(options, Tools::Play::RunKind::Report);
    report.level = options.smart ? Tools::Play::AutoPlayerLevel::Smart : Tools::Play::AutoPlayerLevel::Simple;
    report.settingsFile = options.settingsFile;
    report.compareSettings = options.compareSettings;
    report.jobs = options.jobs;
    report.sweeps = options.sweeps;
    // Asks about the standard error, not the standard output, because that is the stream handed to
    // MakeBalanceReport; redirecting the output changes nothing here.
    report.terminal = ::isatty(STDERR_FILENO) == 1;
    // Lets the report ask whether a signal has arrived. It needs the handlers that main installs
    // before calling RunReport.
    report.stopRequested = [] { return App::TerminationSignal() != 0; };
    std::string error;
    const auto outcome = Tools::Report::MakeBalanceReport(report, std::cerr, error);
    if (!outcome.written) {
        std::cerr << "slingmerge: " << error << "\n";
        return 1;
    }
    // A partial report is still a written one: this function returns 0, and it is main that then
    // ends the process by the signal.
    if (outcome.partial)
        std::cerr << "slingmerge: stopped by " << App::SignalName(App::TerminationSignal())
                  << "; the report of the " << outcome.gamesPlayed << " of " << outcome.gamesAsked
                  << " games played is marked partial\n";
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
    // The same code as for a bad command line, which sets it apart from a run that failed with 1.
    return 2;
#endif
}

} // namespace

// The order matters: arguments and files are checked first, then modes that need no profile branch
// off, and only then is a data directory chosen, created and locked for play. Exit code 2 stands
// for a command line or settings file that cannot be used.
int main(int argc, char** argv) {
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "slingmerge";
    // With argc of 0 there is no program name to skip, and the range comes out empty instead of
    // starting past its end.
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
    // Goes ahead of the checks below because it reads one recording and prints a line, without
    // writing a file or touching the profile.
    if (!options->linkFile.empty())
        return PrintLink(*options);
    const bool replaying = !options->replayFile.empty();
    const bool reporting = !options->reportDirectory.empty();
    // Either file may be absent. A problem ends the program before anything is played, while a
    // note about missing records is only printed.
    for (const auto& file : {options->settingsFile, options->compareSettings}) {
        if (file.empty())
            continue;
        std::string problem = App::SettingsFileProblem(file);
        // A report names its figures after the file: a file it cannot read is no comparison.
        if (problem.empty() && reporting)
            problem = App::SettingsContentProblem(file);
        if (!problem.empty()) {
            std::cerr << program << ": " << problem << "\n";
            return 2;
        }
        if (const std::string note = App::MissingRecordsNote(file); !note.empty())
            std::cerr << program << ": " << note << "\n";
    }
    if (const std::string problem = CheckOutputs(*options); !problem.empty()) {
        std::cerr << program << ": " << problem << "\n";
        return 1;
    }
    // A replay and a report play on preferences held in memory: they leave the profile alone, make no data
    // directory and need no lock.
    if (replaying)
        return RunReplay(*options);
    if (reporting) {
        // Installed before the work starts, so that a signal is noted and polled by the report,
        // which can then finish its files.
        App::CatchTerminationSignals();
        const int status = RunReport(*options);
        if (const int signal = App::TerminationSignal())
            App::EndBySignal(signal);
        return status;
    }
    // A demo keeps the player's profile untouched (see DemoDataDirectory).
    std::optional<App::DemoDataDirectory> demoData;
    // Only a demo without a data directory of its own gets the temporary one; a directory named on
    // the command line is used even with --autoplay.
    if (options->dataDirectory.empty() && options->autoplay) {
        if (demoData.emplace().Path().empty())
            return 1;
        options->dataDirectory = demoData->Path();
    }
    // Comes after the demo's choice, so a demo never falls through to the player's own directory.
    if (options->dataDirectory.empty())
        options->dataDirectory = DefaultDataDirectory();
    if (!PrepareDataDirectory(options->dataDirectory))
        return 1;
    // The preference file is an input too: a replay or a picture written over it would lose the progress.
    if (const std::string problem = App::OutputOverInputProblem(
            Outputs(*options), {{"preference", options->dataDirectory / "preferences.json"}});
        !problem.empty()) {
        std::cerr << program << ": " << problem << "\n";
        return 1;
    }
    int status = 0;
    {
        // Held until the run has ended: no other slingmerge saves over this one's progress.
        const Engine::ProfileLock profile = Engine::ProfileLock::Acquire(options->dataDirectory);
        // Somebody else's lock and a failed attempt both end the program. A directory that cannot
        // be locked at all is played on with a warning, at the end of this block's checks.
        if (profile.GetStatus() == Engine::ProfileLock::Status::InUse ||
            profile.GetStatus() == Engine::ProfileLock::Status::Failed) {
            std::cerr << program << ": " << profile.Message() << "\n";
            return 1;
        }
        if (profile.GetStatus() == Engine::ProfileLock::Status::Unlockable)
            Engine::Log::Warning(profile.Message() + ".");
        App::CatchTerminationSignals();
        // Runs inside the block, so FinishRun too is done before the lock is released.
        status = App::FinishRun(options->headless ? RunHeadless(*options) : RunInWindow(*options));
    }
    // The demo's directory goes before a signal ends the process, which runs no destructor.
    demoData.reset();
    if (const int signal = App::TerminationSignal())
        App::EndBySignal(signal);
    return status;
}
