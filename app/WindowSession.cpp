#if SLINGMERGE_WINDOWED

#include "WindowSession.h"

#include "content/menu/ReplayBadge.h"
#include "content/scenes/MainScene.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/window/RunWindowed.h"
#include "framework/menu/MenuLayer.h"
#include "tools/play/AutoPlayer.h"
#include "tools/play/AutoPlayerDriver.h"
#include "tools/play/GameTally.h"
#include "tools/play/RunSeed.h"
#include "tools/replay/ReplayCheck.h"
#include "tools/replay/ReplayFeed.h"
#include "tools/replay/ReplayRecorder.h"

#include <iostream>
#include <memory>
#include <optional>

namespace App {

namespace {

// The last frame of a watched replay stays on screen this long before play goes on.
constexpr int holdFramesAfterReplay = 90;

struct WindowRun {
    int exitCode = 0;
    bool watchReplay = false;
    int framesRun = 0;
    Tools::Replay::Replay recording;
};

/// The frames left of --frames N over every part of the session (0: no limit).
struct FrameBudget {
    int limit = 0;
    int used = 0;
    int Left() const { return limit > 0 ? limit - used : 0; }
    bool Spent() const { return limit > 0 && used >= limit; }
};

Engine::WindowOptions BaseWindowOptions(const CommandLine& options, const FrameBudget& budget) {
    Engine::WindowOptions window;
    window.frames = budget.Left();
    window.screenshot = options.screenshotFile;
    // Every frame of the fixed duration, so that a recording replays exactly; a picture of N frames does not
    // wait for the clock (it shows the same moment on every machine).
    window.fixedStep = true;
    window.pacedFixedStep = options.screenshotFile.empty();
    return window;
}

int WindowFailure(const Engine::WindowResult& result) {
    if (result.status == Engine::WindowStatus::NoDisplay) {
        std::cerr << "slingmerge: cannot open a window: " << result.message
                  << ". Play without one: slingmerge --headless --autoplay --games 3\n";
        return 2;
    }
    std::cerr << "slingmerge: " << result.message << "\n";
    return 1;
}

WindowRun PlayLive(Engine::WindowHost& host, const CommandLine& options, std::uint64_t seed,
                   const FrameBudget& budget) {
    WindowRun run;
    std::cerr << Tools::Play::SeedLine(seed) << "\n" << std::flush;
    Engine::ApplicationSettings settings;
    settings.dataDirectory = options.dataDirectory;
    settings.seed = seed;
    Engine::Application application(settings);
    const auto level =
        options.smart ? Tools::Play::AutoPlayerLevel::Smart : Tools::Play::AutoPlayerLevel::Simple;
    Tools::Replay::ReplayRecorder recorder(
        application, Tools::Replay::ReplayRecorder::HeaderForRun(
                         seed, options.settingsFile,
                         options.autoplay ? Tools::Play::AutoPlayerLevelName(level) : "finger"));
    Tools::Play::GameTally tally;
    // The demo player taps the menu's buttons and plays, in the window as it does headless.
    std::unique_ptr<Tools::Play::AutoPlayer> player;
    if (options.autoplay) {
        player = std::make_unique<Tools::Play::AutoPlayer>(application, seed, level);
        player->SetPressesMenuButtons(true);
        // The demo shows the replay of each of its games, then plays the next.
        player->SetWatchesReplays(true);
    }
    Content::RegisterMainScene(application, options.settingsFile, [&](Engine::Scene& scene) {
        if (player)
            scene.CreateGameObject("AutoPlayer").AddComponent<Tools::Play::AutoPlayerDriver>().player =
                player.get();
        if (auto* menu = scene.FindObjectOfType<Framework::MenuLayer>())
            menu->AddWatchReplayButton(scene, [&run, &application] {
                run.watchReplay = true;
                application.Quit();
            });
    });
    application.LoadScene(Content::MainSceneName);

    Engine::WindowOptions window = BaseWindowOptions(options, budget);
    window.afterFrame = [&] {
        if (auto game = tally.Poll()) {
            recorder.AddGame(*game);
            std::cout << game->Line() << "\n" << std::flush;
        }
    };
    const Engine::WindowResult result = host.Run(application, window);
    run.framesRun = result.framesRun;
    run.recording = recorder.Recording();
    if (!result.Ok())
        run.exitCode = WindowFailure(result);
    return run;
}

/// Plays `replay` in a fresh application and says when it goes another way than recorded; frames before
/// `showFrom` run unseen. With `printLines`, prints each game's line as it ends.
int ShowReplay(Engine::WindowHost& host, const Tools::Replay::Replay& replay, const CommandLine& options,
               std::uint64_t showFrom, bool printLines, FrameBudget& budget, bool& stopped) {
    const auto settingsFile = Tools::Replay::ReplaySettingsFile(replay.header, options.settingsFile);
    if (const auto mismatch = Tools::Replay::ReplayMismatch(replay.header, settingsFile)) {
        std::cerr << "slingmerge: " << *mismatch << "\n";
        return 1;
    }
    Engine::Application application(Tools::Replay::ReplayApplicationSettings(replay.header));
    Tools::Replay::ApplyReplayPreferences(replay.header);
    Tools::Play::GameTally tally;
    Tools::Replay::ReplayFeed feed(application, replay);
    Tools::Replay::ReplayCheck checker(replay.games);
    // A badge says what is on screen: the player's taps do nothing during a replay.
    Content::RegisterMainScene(application, settingsFile,
                               [](Engine::Scene& scene) { Content::AddReplayBadge(scene); });
    application.LoadScene(Content::MainSceneName);

    bool diverged = false;
    auto poll = [&] {
        if (auto game = tally.Poll()) {
            if (printLines)
                std::cout << game->Line() << "\n" << std::flush;
            diverged = diverged || !checker.Played(*game);
        }
    };
    while (Engine::Time::FrameCount() + 1 < showFrom && !application.QuitRequested()) {
        application.RunFrame(application.FixedFrameDuration());
        poll();
    }
    Engine::WindowOptions window = BaseWindowOptions(options, budget);
    int held = 0;
    bool ended = false;
    window.afterFrame = [&] {
        poll();
        if (diverged || (feed.Finished() && ++held >= holdFramesAfterReplay)) {
            ended = true;
            application.Quit();
        }
    };
    const Engine::WindowResult result = host.Run(application, window);
    budget.used += result.framesRun;
    // Closed, quit from the game or out of frames: the whole session ends.
    stopped = !ended;
    if (!result.Ok())
        return WindowFailure(result);
    if (feed.Finished() && !checker.Complete()) {
        std::cerr << "slingmerge: " << checker.Divergence() << "\n";
        return 1;
    }
    if (diverged) {
        std::cerr << "slingmerge: " << checker.Divergence() << "\n";
        return 1;
    }
    return 0;
}

Engine::WindowOptions OpeningOptions(int width, int height) {
    Engine::WindowOptions window;
    window.width = width;
    window.height = height;
    return window;
}

} // namespace

int RunWindowSession(const CommandLine& options) {
    Engine::WindowHost host;
    if (const Engine::WindowResult opened = host.Open(OpeningOptions(540, 960)); !opened.Ok())
        return WindowFailure(opened);
    FrameBudget budget{options.frames, 0};
    const auto given = options.seedGiven ? std::optional<std::uint64_t>(options.seed) : std::nullopt;
    // Each game after a watched replay is a new run (a demo would replay itself): from the next seed after a
    // given one, else from a fresh draw. Restart within a run deals its next board from the run's seed.
    for (std::uint64_t seed = Tools::Play::RunSeed(Tools::Play::RunKind::Window, given);;
         seed = given ? seed + 1 : Tools::Play::RunSeed(Tools::Play::RunKind::Window, std::nullopt)) {
        WindowRun run = PlayLive(host, options, seed, budget);
        budget.used += run.framesRun;
        if (!options.recordFile.empty()) {
            std::string error;
            if (!Tools::Replay::WriteReplayFile(options.recordFile, run.recording, error)) {
                std::cerr << "slingmerge: " << error << "\n";
                return 1;
            }
        }
        if (run.exitCode != 0 || !run.watchReplay || budget.Spent())
            return run.exitCode;
        // The game just over, from its first frame; the games before it run unseen.
        const std::uint64_t from = run.recording.games.empty() ? 0 : run.recording.games.back().startFrame;
        bool stopped = false;
        if (const int code =
                ShowReplay(host, run.recording, options, from > 0 ? from - 1 : 0, false, budget, stopped);
            code != 0 || stopped || budget.Spent())
            return code;
    }
}

int WatchReplayInWindow(const Tools::Replay::Replay& replay, const CommandLine& options) {
    Engine::WindowHost host;
    if (const Engine::WindowResult opened =
            host.Open(OpeningOptions(replay.header.screenWidth, replay.header.screenHeight));
        !opened.Ok())
        return WindowFailure(opened);
    FrameBudget budget{options.frames, 0};
    bool stopped = false;
    return ShowReplay(host, replay, options, 0, true, budget, stopped);
}

} // namespace App

#endif
