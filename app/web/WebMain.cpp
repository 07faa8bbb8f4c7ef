// slingmerge in a browser: the page's entry point. The data directory lives in the browser's storage;
// once it is loaded the main scene starts in the page's canvas, on the browser backends.
//
// Every game is recorded as it is played (frames of the fixed duration, so that it replays exactly). The Game
// Over panel offers "Watch replay": the game just played again, in a fresh application under the REPLAY
// badge and its controls, then a new game from the title (from the next seed after a ?seed=N, as the
// desktop window does); and "Share": a link to this page whose fragment carries the replay. A page opened
// with such a link plays the shared game under the REPLAY badge and its controls, with the shared preferences
// in memory (the viewer's own progress is not touched), then offers "Play this board": the page again,
// without the link, dealing from the shared seed. A link that cannot be played is one notice on the page, and
// the game starts as usual.

#include "app/web/GameStateProbe.h"
#include "content/scenes/MainScene.h"
#include "content/settings/GamePlayAsset.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/web/BrowserStorage.h"
#include "engine/window/web/RunInBrowser.h"
#include "framework/menu/MenuLayer.h"
#include "tools/play/DailyBoard.h"
#include "tools/play/GameTally.h"
#include "tools/play/RunSeed.h"
#include "tools/replay/Fingerprints.h"
#include "tools/replay/ReplayCheck.h"
#include "tools/replay/ReplayControls.h"
#include "tools/replay/ReplayFeed.h"
#include "tools/replay/ReplayRecorder.h"
#include "tools/replay/ShareLink.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <emscripten.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>

// clang-format off
// The text of the page's ?seed=N (tests, "Play this board"); the caller frees it.
EM_JS(char*, PageSeedText, (), {
    return stringToNewUTF8(new URLSearchParams(location.search).get("seed") || "");
});
// ?pixelratio=N draws at up to N device pixels per CSS pixel (measurements); 2 otherwise.
EM_JS(double, PageMaxPixelRatio, (), {
    var asked = Number(new URLSearchParams(location.search).get("pixelratio"));
    return asked > 0 ? asked : 2;
});
EM_JS(void, ReportToPage, (const char* message), {
    var text = UTF8ToString(message);
    if (Module.onGameError) Module.onGameError(text); else console.error(text);
});
// The page's address and its fragment (a share link's replay is in it); the caller frees the text.
EM_JS(char*, PageAddress, (), { return stringToNewUTF8(location.href); });
// A short notice over the game (a link that cannot be played, a link copied).
EM_JS(void, NoticeToPage, (const char* message), {
    var text = UTF8ToString(message);
    if (Module.onGameNotice) Module.onGameNotice(text); else console.warn(text);
});
// Hands the link to the browser's share sheet where there is one, else to the clipboard; 1: the sheet,
// 2: the clipboard, 0: neither. The page keeps the last link (Module.sharedLink) for whoever asks.
EM_JS(int, ShareWithPage, (const char* link), {
    var url = UTF8ToString(link);
    Module.sharedLink = url;
    if (navigator.share) {
        navigator.share({ title: "slingmerge", text: "Watch my game of slingmerge", url: url })
            .catch(function (e) { console.warn("Not shared: " + e); });
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(url).catch(function (e) { console.warn("Not copied: " + e); });
        return 2;
    }
    return 0;
});
// The text of the page's ?daily=yyyy-mm-dd (the daily board); the caller frees it.
EM_JS(char*, PageDailyText, (), {
    return stringToNewUTF8(new URLSearchParams(location.search).get("daily") || "");
});
// The page again on the daily board of `day`.
EM_JS(void, OpenDailyBoard, (const char* seed, const char* day), {
    location.replace(location.pathname + "?seed=" + UTF8ToString(seed) + "&daily=" + UTF8ToString(day));
});
// The page again from the shared seed, without the link (a reload would replay it again).
EM_JS(void, OpenBoardOfSeed, (const char* seed), {
    location.replace(location.pathname + "?seed=" + UTF8ToString(seed));
});
// clang-format on

namespace {

constexpr const char* dataDirectory = "/slingmerge";
// The last frame of the player's own replay stays this long before a new game; a replay that went another
// way says so this long. Shown frames, as in the desktop window.
constexpr int holdFramesAfterReplay = 90;
constexpr int noticeFrames = 240;

// The page's ?seed=N (the runs after a replay go on from the next seeds), and the seed of the run playing.
std::optional<std::uint64_t> givenSeed;
std::uint64_t liveSeed = 0;

// They live as long as the page.
std::unique_ptr<Engine::Application> application;
std::unique_ptr<Tools::Replay::ReplayRecorder> recorder;
std::unique_ptr<Tools::Play::GameTally> tally;

// The game being watched (a shared one, or the player's own just over), and what follows it.
struct Watching {
    Tools::Replay::Replay replay;
    std::unique_ptr<Tools::Replay::ReplayFeed> feed;
    std::unique_ptr<Tools::Replay::ReplayCheck> check;
    Tools::Replay::ReplayControls controls;
    Tools::Replay::ReplayOverlay overlay;
    bool own = false; ///< the player's own game: a new game follows, not "Play this board"
    bool ended = false;
    bool diverged = false;
    int heldFrames = 0; ///< shown frames since the end
};
std::unique_ptr<Watching> watching;

/// The seed the page asks for: a whole number of 0 to 2^64 - 1 (seeds are 64 bits: no JavaScript number).
std::optional<std::uint64_t> PageSeed() {
    char* text = PageSeedText();
    const std::string asked = text ? text : "";
    std::free(text);
    std::uint64_t seed = 0;
    const auto [end, failure] = std::from_chars(asked.data(), asked.data() + asked.size(), seed);
    if (asked.empty() || failure != std::errc() || end != asked.data() + asked.size())
        return std::nullopt;
    return seed;
}

std::string Address() {
    char* text = PageAddress();
    std::string address = text ? text : "";
    std::free(text);
    return address;
}

std::string ShareGame() {
    const Tools::Replay::Replay replay = recorder->Recording();
    if (replay.games.empty())
        return "Not over yet";
    // The page itself, without its query (a ?seed=N: the seed is in the replay) or a fragment of its own.
    std::string page = Address();
    page = page.substr(0, page.find_first_of("?#"));
    const std::string link = Tools::Replay::ShareLink(replay, page);
    std::printf("share link: %s\n", link.c_str());
    switch (ShareWithPage(link.c_str())) {
    case 1:
        return "Shared";
    case 2:
        NoticeToPage("Link copied: paste it to share this game.");
        return "Link copied";
    default:
        NoticeToPage(("This browser cannot share or copy; the link: " + link).c_str());
        return "See the link";
    }
}

/// The shared game in the link of the page, or nothing (with a notice when there was one that cannot play).
std::optional<Tools::Replay::Replay> SharedGame() {
    const std::string address = Address();
    if (!Tools::Replay::LooksLikeShareLink(address))
        return std::nullopt;
    std::string error;
    auto replay = Tools::Replay::DecodeShareLink(address, error);
    if (replay) {
        if (const auto mismatch = Tools::Replay::ReplayMismatch(replay->header, {}))
            error = *mismatch;
        else
            return replay;
    }
    std::printf("slingmerge: %s\n", error.c_str());
    NoticeToPage(("The shared game cannot be shown: " + error + ".").c_str());
    return std::nullopt;
}

void StartWatching(Tools::Replay::Replay shown, bool own) {
    watching = std::make_unique<Watching>();
    Watching& w = *watching;
    w.replay = std::move(shown);
    w.own = own;
    application =
        std::make_unique<Engine::Application>(Tools::Replay::ReplayApplicationSettings(w.replay.header));
    Tools::Replay::ApplyReplayPreferences(w.replay.header);
    tally = std::make_unique<Tools::Play::GameTally>();
    w.feed = std::make_unique<Tools::Replay::ReplayFeed>(*application, w.replay);
    w.check = std::make_unique<Tools::Replay::ReplayCheck>(w.replay.games);
    Content::RegisterMainScene(*application, {}, [&w](Engine::Scene& scene) {
        w.overlay.Build(scene, w.replay.header.daily);
        if (!w.own)
            w.overlay.OfferNext(scene, "Play this board",
                                [&w] { OpenBoardOfSeed(std::to_string(w.replay.header.seed).c_str()); });
    });
    application->LoadScene(Content::MainSceneName);
}

Engine::Application& StartNextRun();
Engine::BrowserOptions RunOptions(const std::string& daily);

/// Back to a new game from the title once the player's own replay is over (at the next frame).
void LeaveOwnReplay();

/// One shown frame of the watched game: the viewer's controls, then as many of its frames as they ask for.
int RunWatchedFrames() {
    Watching& w = *watching;
    const auto hit = [&w](Tools::Replay::ReplayControls::Control control, const Engine::Vector2& point) {
        return w.overlay.Hit(control, point);
    };
    const auto live = application->Events().TakeQueued();
    w.controls.TakeLiveInput(live, hit);
    if (!w.own)
        w.overlay.TakeNextTap(live);
    if (w.ended) {
        // The player's own replay holds its last frame (or its notice) a moment, then a new game comes.
        if (w.own && (w.controls.LeaveAsked() ||
                      ++w.heldFrames >= (w.diverged ? noticeFrames : holdFramesAfterReplay)))
            LeaveOwnReplay();
        return 0;
    }
    if (w.controls.LeaveAsked()) {
        w.ended = true;
        if (w.own)
            LeaveOwnReplay();
        else
            w.overlay.ShowEnd();
        return 0;
    }
    w.overlay.Show(w.controls);
    const int wanted =
        w.controls.TakeSkip() ? std::numeric_limits<int>::max() : w.controls.FramesPerShownFrame();
    int ran = 0;
    while (ran < wanted && !w.feed->Finished() && !w.diverged) {
        application->RunFrame(application->FixedFrameDuration());
        if (auto game = tally->Poll()) {
            std::printf("%s\n", game->Line().c_str());
            w.diverged = !w.check->Played(*game);
        }
        ++ran;
    }
    if (w.feed->Finished() && !w.diverged)
        w.diverged = !w.check->Complete();
    if (w.diverged) {
        w.ended = true;
        std::printf("slingmerge: %s\n", w.check->Divergence().c_str());
        if (w.own) {
            NoticeToPage("This replay went another way than the game.");
            w.overlay.ShowDivergence("Back to the title in a moment.");
        } else {
            NoticeToPage("This shared game went another way on this version of the game.");
            w.overlay.ShowDivergence("Play its board below.");
            w.overlay.ShowEnd();
        }
    } else if (w.feed->Finished()) {
        w.ended = true;
        if (!w.own)
            w.overlay.ShowEnd();
    }
    return ran;
}

/// The player's own game just over, from its first frame (the run's games before it run unseen), in a
/// fresh application: the live one goes first, saved.
Engine::Application& StartOwnReplay() {
    Tools::Replay::Replay replay = recorder->Recording();
    // It ends before the player's press on Watch replay: on the replay's panel, laid out without that
    // button, the press would land on another one.
    const auto press = std::find_if(replay.inputs.rbegin(), replay.inputs.rend(), [](const auto& input) {
        return input.event.type == Engine::InputEvent::Type::PointerDown;
    });
    if (press != replay.inputs.rend() && press->frame > 1) {
        const std::uint64_t cut = press->frame;
        replay.frames = cut - 1;
        std::erase_if(replay.inputs, [cut](const auto& input) { return input.frame >= cut; });
    }
    recorder.reset();
    tally.reset();
    application.reset();
    const std::uint64_t from = replay.games.empty() ? 0 : replay.games.back().startFrame;
    const std::uint64_t showFrom = from > 0 ? from - 1 : 0;
    StartWatching(std::move(replay), true);
    Watching& w = *watching;
    while (Engine::Time::FrameCount() + 1 < showFrom && !w.diverged) {
        application->RunFrame(application->FixedFrameDuration());
        if (auto game = tally->Poll())
            w.diverged = !w.check->Played(*game);
    }
    return *application;
}

Engine::BrowserOptions WatchingOptions() {
    Engine::BrowserOptions options;
    options.fixedStep = true;
    options.runFrames = RunWatchedFrames;
    // A game plays on the screen it was recorded on (a phone's, say), shown fitted into this page.
    options.keepsApplicationScreen = true;
    options.afterFrame = App::ObserveGame;
    return options;
}

/// The day of the daily board the page plays (today's only: an old page of another day plays as usual).
std::string PageDaily() {
    char* text = PageDailyText();
    std::string day = text ? text : "";
    std::free(text);
    return day == Tools::Play::Today() ? day : std::string();
}

/// A run of games from `seed` (the daily board of `daily` when named), recorded, with the Game Over panel's
/// Watch replay and Share and the title's Daily; it plays with RunOptions(daily).
void StartRun(std::uint64_t seed, const std::string& daily) {
    Engine::ApplicationSettings settings;
    settings.dataDirectory = dataDirectory;
    settings.seed = seed;
    // On the page's console (standard output), where a bug report can find it.
    std::printf("%s\n", Tools::Play::SeedLine(settings.seed).c_str());
    application = std::make_unique<Engine::Application>(settings);
    Tools::Replay::ReplayHeader header =
        Tools::Replay::ReplayRecorder::HeaderForRun(settings.seed, {}, "finger");
    header.daily = daily;
    recorder = std::make_unique<Tools::Replay::ReplayRecorder>(*application, std::move(header));
    tally = std::make_unique<Tools::Play::GameTally>();
    Content::RegisterMainScene(*application, {}, [](Engine::Scene& scene) {
        if (auto* menu = scene.FindObjectOfType<Framework::MenuLayer>()) {
            menu->AddWatchReplayButton(scene,
                                       [] { Engine::PlayNextInBrowser(StartOwnReplay, WatchingOptions()); });
            menu->AddShareButton(scene, "Share", ShareGame);
            menu->AddDailyButton(scene, Tools::Play::DailyEntryLabel(), [] {
                const std::string today = Tools::Play::Today();
                OpenDailyBoard(std::to_string(Tools::Play::DailySeed(today)).c_str(), today.c_str());
            });
        }
    });
    application->LoadScene(Content::MainSceneName);
}

Engine::BrowserOptions RunOptions(const std::string& daily) {
    Engine::BrowserOptions options;
    options.fixedStep = true;
    options.afterFrame = [daily, started = daily.empty()]() mutable {
        App::ObserveGame();
        if (!started) {
            started = true;
            Tools::Play::TapPlay(*application);
        }
        if (auto game = tally->Poll()) {
            recorder->AddGame(*game);
            // Only the page's first game is the day's board: a restart deals the run's next one.
            if (!daily.empty() && game->game == 1)
                Tools::Play::KeepDailyScore(daily, game->score);
        }
    };
    return options;
}

/// The run after a watched replay: from the next seed after the page's ?seed=N, else a fresh draw (a daily
/// board is not dealt twice).
Engine::Application& StartNextRun() {
    watching.reset();
    tally.reset();
    application.reset();
    liveSeed = givenSeed ? liveSeed + 1 : Tools::Play::RunSeed(Tools::Play::RunKind::Browser, std::nullopt);
    StartRun(liveSeed, {});
    return *application;
}

void LeaveOwnReplay() {
    Engine::PlayNextInBrowser(StartNextRun, RunOptions({}));
}

void Start(bool) {
    Engine::BrowserOptions options;
    if (auto shared = SharedGame()) {
        std::printf("%s (a shared game)\n", Tools::Play::SeedLine(shared->header.seed).c_str());
        StartWatching(std::move(*shared), false);
        options = WatchingOptions();
    } else {
        // Every visit deals other boards, from the system's entropy, unless the page asks for a seed.
        givenSeed = PageSeed();
        const std::string daily = PageDaily();
        liveSeed = daily.empty() ? Tools::Play::RunSeed(Tools::Play::RunKind::Browser, givenSeed)
                                 : Tools::Play::DailySeed(daily);
        StartRun(liveSeed, daily);
        options = RunOptions(daily);
    }
    options.maxPixelRatio = PageMaxPixelRatio();
    std::string error;
    if (!Engine::RunInBrowser(*application, options, error))
        ReportToPage(("slingmerge cannot start here: " + error + ".").c_str());
}

} // namespace

int main() {
    Engine::BrowserStorage::Mount(dataDirectory, Start);
    return 0; // the page goes on; frames come from the browser
}
