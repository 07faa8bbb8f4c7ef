// slingmerge: the game's executable. A window by default; --headless --autoplay plays whole games without one
// and prints one line per game. See Usage() for the flags.

#include "CommandLine.h"
#include "RunOutcome.h"
#include "SettingsFileCheck.h"
#include "TerminationSignals.h"
#include "content/play/AutoPlayer.h"
#include "content/play/AutoPlayerDriver.h"
#include "content/play/HeadlessSession.h"
#include "content/scenes/MainScene.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/ProfileLock.h"

#if SLINGMERGE_WINDOWED
#include "engine/window/RunWindowed.h"
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "slingmerge";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "slingmerge";
    return std::filesystem::current_path() / "slingmerge-data";
}

bool PrepareDataDirectory(const std::filesystem::path& directory) {
    if (const std::string error = Engine::CreateDataDirectory(directory); !error.empty()) {
        std::cerr << "slingmerge: cannot use the data directory " << directory << ": " << error << "\n";
        return false;
    }
    return true;
}

int RunHeadless(const App::CommandLine& options) {
    Content::SessionOptions session;
    session.seed = options.seed;
    session.dataDirectory = options.dataDirectory;
    session.settingsFile = options.settingsFile;

    const auto wallStart = std::chrono::steady_clock::now();
    Content::HeadlessSession run(session);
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
    if (options.stats) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        char line[64];
        std::snprintf(line, sizeof line, "sim_speed %.1f", wall > 0.0 ? run.ScaledSeconds() / wall : 0.0);
        std::cout << line << "\n";
    }
    return 0;
}

int RunInWindow(const App::CommandLine& options) {
#if SLINGMERGE_WINDOWED
    Engine::ApplicationSettings settings;
    settings.dataDirectory = options.dataDirectory;
    settings.seed = options.seed;
    Engine::Application application(settings);
    // The demo player taps the menu's buttons and plays, in the window as it does headless.
    std::unique_ptr<Content::AutoPlayer> player;
    std::function<void(Engine::Scene&)> extra;
    if (options.autoplay) {
        player = std::make_unique<Content::AutoPlayer>(application, options.seed);
        player->SetPressesMenuButtons(true);
        extra = [&player](Engine::Scene& scene) {
            scene.CreateGameObject("AutoPlayer").AddComponent<Content::AutoPlayerDriver>().player =
                player.get();
        };
    }
    Content::RegisterMainScene(application, options.settingsFile, extra);
    application.LoadScene(Content::MainSceneName);

    Engine::WindowOptions window;
    window.frames = options.frames;
    window.screenshot = options.screenshotFile;
    // A picture of N frames shows the same moment on every machine.
    window.fixedStep = !options.screenshotFile.empty();
    const Engine::WindowResult result = Engine::RunWindowed(application, window);
    if (result.status == Engine::WindowStatus::NoDisplay) {
        std::cerr << "slingmerge: cannot open a window: " << result.message
                  << ". Play without one: slingmerge --headless --autoplay --games 3\n";
        return 2;
    }
    if (!result.Ok()) {
        std::cerr << "slingmerge: " << result.message << "\n";
        return 1;
    }
    return 0;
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
    if (options->dataDirectory.empty())
        options->dataDirectory = DefaultDataDirectory();
    if (!PrepareDataDirectory(options->dataDirectory))
        return 1;
    if (!options->settingsFile.empty()) {
        if (const std::string problem = App::SettingsFileProblem(options->settingsFile); !problem.empty()) {
            std::cerr << program << ": " << problem << "\n";
            return 2;
        }
    }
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
