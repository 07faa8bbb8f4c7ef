#if SLINGMERGE_WINDOWED

#include "WindowSession.h"

#include "content/menu/ReplayBadge.h"
#include "content/scenes/MainScene.h"
#include "content/settings/GamePlayAsset.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/window/RunWindowed.h"
#include "framework/menu/MenuLayer.h"
#include "tools/play/AutoPlayer.h"
#include "tools/play/AutoPlayerDriver.h"
#include "tools/play/DailyBoard.h"
#include "tools/play/GameTally.h"
#include "tools/play/RunSeed.h"
#include "tools/replay/Fingerprints.h"
#include "tools/replay/ReplayCheck.h"
#include "tools/replay/ReplayControls.h"
#include "tools/replay/ReplayFeed.h"
#include "tools/replay/ReplayRecorder.h"
#include "tools/replay/ShareLink.h"

#include <iostream>
#include <limits>
#include <memory>
#include <optional>

namespace App {

namespace {

// The last frame of a watched replay stays on screen this long before play goes on.
constexpr int holdFramesAfterReplay = 90;

struct WindowRun {
    int exitCode = 0;
    bool watchReplay = false;
    bool playDaily = false; ///< the title's Daily entry was chosen: the next run plays the daily board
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

/// The Game Over panel's "Copy link": the link of the run so far on the clipboard (and on the standard
/// error, where a script finds it); the button's short notice.
std::string CopyShareLink(Engine::WindowHost& host, const Tools::Replay::ReplayRecorder& recorder,
                          const CommandLine& options) {
    Tools::Replay::Replay replay = recorder.Recording();
    if (replay.games.empty())
        return "Not over yet";
    if (replay.header.settingsHash != Tools::Replay::SettingsHash(Content::GamePlayAsset::DefaultPath()))
        return "Shipped settings only";
    replay.header.settingsFile.clear();
    const std::string link =
        Tools::Replay::ShareLink(replay, options.sharePage.empty() ? Tools::Replay::DefaultSharePage
                                                                   : std::string_view(options.sharePage));
    std::cerr << "link: " << link << "\n" << std::flush;
    return host.CopyToClipboard(link) ? "Link copied" : "No clipboard here";
}

/// Plays a run from `seed` until the window closes, a replay is asked for or the daily board is chosen.
/// `daily` names the day when the run is the daily board's: its first game starts at once and its score
/// is kept as the day's best when it beats it.
WindowRun PlayLive(Engine::WindowHost& host, const CommandLine& options, std::uint64_t seed,
                   const FrameBudget& budget, const std::string& daily) {
    WindowRun run;
    std::cerr << Tools::Play::SeedLine(seed) << "\n" << std::flush;
    Engine::ApplicationSettings settings;
    settings.dataDirectory = options.dataDirectory;
    settings.seed = seed;
    Engine::Application application(settings);
    const auto level =
        options.smart ? Tools::Play::AutoPlayerLevel::Smart : Tools::Play::AutoPlayerLevel::Simple;
    Tools::Replay::ReplayHeader header = Tools::Replay::ReplayRecorder::HeaderForRun(
        seed, options.settingsFile, options.autoplay ? Tools::Play::AutoPlayerLevelName(level) : "finger");
    header.daily = daily;
    Tools::Replay::ReplayRecorder recorder(application, std::move(header));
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
        if (auto* menu = scene.FindObjectOfType<Framework::MenuLayer>()) {
            menu->AddWatchReplayButton(scene, [&run, &application] {
                run.watchReplay = true;
                application.Quit();
            });
            menu->AddShareButton(scene, "Copy link", [&] { return CopyShareLink(host, recorder, options); });
            menu->AddDailyButton(scene, Tools::Play::DailyEntryLabel(), [&run, &application] {
                run.playDaily = true;
                application.Quit();
            });
        }
    });
    application.LoadScene(Content::MainSceneName);

    Engine::WindowOptions window = BaseWindowOptions(options, budget);
    bool dailyStarted = daily.empty() || player;
    window.afterFrame = [&] {
        if (!dailyStarted) {
            dailyStarted = true;
            Tools::Play::TapPlay(application);
        }
        if (auto game = tally.Poll()) {
            recorder.AddGame(*game);
            std::cout << game->Line() << "\n" << std::flush;
            // Only the run's first game is the day's board: a restart deals the run's next one.
            if (!daily.empty() && game->game == 1 && Tools::Play::KeepDailyScore(daily, game->score))
                std::cerr << "slingmerge: a new best on the daily board of " << daily << ": " << game->score
                          << "\n";
        }
    };
    const Engine::WindowResult result = host.Run(application, window);
    run.framesRun = result.framesRun;
    run.recording = recorder.Recording();
    if (!result.Ok())
        run.exitCode = WindowFailure(result);
    return run;
}

// A replay that went another way says so on screen this long (or until the viewer leaves) before the
// window goes on.
constexpr int noticeFrames = 240;

/// How a replay shown in the window ended.
struct ReplayShown {
    int exitCode = 0;
    bool stopped = false;  ///< closed, quit from the game or out of frames: the whole session ends
    bool diverged = false; ///< it went another way (said on screen and on the standard error)
};

/// Plays `replay` in a fresh application under the replay's controls and says when it goes another way
/// than recorded (on screen, with `afterDivergence` saying what comes next, and on the standard error);
/// frames before `showFrom` run unseen. With `printLines`, prints each game's line as it ends.
ReplayShown ShowReplay(Engine::WindowHost& host, const Tools::Replay::Replay& replay,
                       const CommandLine& options, std::uint64_t showFrom, bool printLines,
                       FrameBudget& budget, const std::string& afterDivergence) {
    ReplayShown shown;
    const auto settingsFile = Tools::Replay::ReplaySettingsFile(replay.header, options.settingsFile);
    if (const auto mismatch = Tools::Replay::ReplayMismatch(replay.header, settingsFile)) {
        std::cerr << "slingmerge: " << *mismatch << "\n";
        shown.exitCode = 1;
        return shown;
    }
    Engine::Application application(Tools::Replay::ReplayApplicationSettings(replay.header));
    Tools::Replay::ApplyReplayPreferences(replay.header);
    Tools::Play::GameTally tally;
    Tools::Replay::ReplayFeed feed(application, replay);
    Tools::Replay::ReplayCheck checker(replay.games);
    Tools::Replay::ReplayControls controls;
    Tools::Replay::ReplayOverlay overlay;
    Content::RegisterMainScene(application, settingsFile,
                               [&](Engine::Scene& scene) { overlay.Build(scene, replay.header.daily); });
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
    // The replay plays on its recorded screen, shown fitted into the window whatever the window's size.
    window.keepsApplicationScreen = true;
    const auto hit = [&overlay](Tools::Replay::ReplayControls::Control control,
                                const Engine::Vector2& point) { return overlay.Hit(control, point); };
    int held = 0;
    int noticeShown = 0;
    bool ended = false;
    bool checkedEnd = false;
    auto end = [&] {
        ended = true;
        application.Quit();
    };
    window.runFrames = [&]() -> int {
        controls.TakeLiveInput(application.Events().TakeQueued(), hit);
        if (shown.diverged) {
            if (controls.LeaveAsked() || ++noticeShown >= noticeFrames)
                end();
            return 0;
        }
        if (controls.LeaveAsked()) {
            end();
            return 0;
        }
        overlay.Show(controls);
        // Skipping runs the rest unseen, as fast as the machine goes, and shows the last frame.
        const int wanted =
            controls.TakeSkip() ? std::numeric_limits<int>::max() : controls.FramesPerShownFrame();
        int ran = 0;
        while (ran < wanted && !feed.Finished() && !diverged && !application.QuitRequested()) {
            application.RunFrame(application.FixedFrameDuration());
            poll();
            ++ran;
        }
        if (feed.Finished() && !checkedEnd) {
            checkedEnd = true;
            diverged = diverged || !checker.Complete();
        }
        if (diverged) {
            shown.diverged = true;
            std::cerr << "slingmerge: " << checker.Divergence() << "\n" << std::flush;
            overlay.ShowDivergence(afterDivergence);
        } else if (feed.Finished() && ++held >= holdFramesAfterReplay) {
            end();
        }
        return ran;
    };
    const Engine::WindowResult result = host.Run(application, window);
    budget.used += result.framesRun;
    shown.stopped = !ended;
    if (!result.Ok())
        shown.exitCode = WindowFailure(result);
    return shown;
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
    // given one, else from a fresh draw. Restart within a run deals its next board from the run's seed. The
    // daily board is a run of its own from the day's seed.
    std::string daily = options.daily ? Tools::Play::Today() : std::string();
    std::uint64_t liveSeed = Tools::Play::RunSeed(Tools::Play::RunKind::Window, given);
    std::uint64_t seed = options.daily ? Tools::Play::DailySeed(daily) : liveSeed;
    for (;;) {
        WindowRun run = PlayLive(host, options, seed, budget, daily);
        budget.used += run.framesRun;
        if (!options.recordFile.empty()) {
            std::string error;
            if (!Tools::Replay::WriteReplayFile(options.recordFile, run.recording, error)) {
                std::cerr << "slingmerge: " << error << "\n";
                return 1;
            }
        }
        if (run.exitCode != 0 || (!run.watchReplay && !run.playDaily) || budget.Spent())
            return run.exitCode;
        if (run.watchReplay) {
            // The game just over, from its first frame; the games before it run unseen. One that goes
            // another way has said so on screen and in the log: play goes on from the title all the same.
            const std::uint64_t from =
                run.recording.games.empty() ? 0 : run.recording.games.back().startFrame;
            const ReplayShown shown = ShowReplay(host, run.recording, options, from > 0 ? from - 1 : 0, false,
                                                 budget, "Back to the title in a moment.");
            if (shown.exitCode != 0 || shown.stopped || budget.Spent())
                return shown.exitCode;
        }
        if (run.playDaily) {
            daily = Tools::Play::Today();
            seed = Tools::Play::DailySeed(daily);
        } else {
            const bool afterLive = daily.empty();
            daily.clear();
            if (afterLive)
                liveSeed =
                    given ? liveSeed + 1 : Tools::Play::RunSeed(Tools::Play::RunKind::Window, std::nullopt);
            seed = liveSeed;
        }
    }
}

int WatchReplayInWindow(const Tools::Replay::Replay& replay, const CommandLine& options) {
    Engine::WindowHost host;
    if (const Engine::WindowResult opened =
            host.Open(OpeningOptions(replay.header.screenWidth, replay.header.screenHeight));
        !opened.Ok())
        return WindowFailure(opened);
    FrameBudget budget{options.frames, 0};
    const ReplayShown shown =
        ShowReplay(host, replay, options, 0, true, budget, "The window closes in a moment.");
    return shown.exitCode != 0 ? shown.exitCode : (shown.diverged ? 1 : 0);
}

} // namespace App

#endif
