#pragma once
// HeadlessSession: plays whole games of the main scene without a window, as the executable's --headless
// --autoplay run, the balancing report and tests do. It owns the application (null backends), the main scene
// and either a demo player (AutoPlayer) or the feed of a replay.
//
// The demo player goes through the menu as a finger would: it taps the title screen's play button for the
// first game and the game-over screen's restart button (once the board has been cleared) for every later
// one. Everything it does is input, so a recording of the session (SessionOptions::record) is an ordinary
// replay, and a session given a replay (SessionOptions::replay) plays it back frame for frame.
//
// Frames are of the fixed frame duration (1 / the frame-rate cap), the random source is seeded, and the
// preference file lives in the data directory: the same seed and a fresh data directory give the same games
// on every run. A replay runs with the recorded preferences in memory and never touches a data directory.

#include "engine/app/Application.h"
#include "tools/play/AutoPlayer.h"
#include "tools/play/GameRecord.h"
#include "tools/replay/ReplayFile.h"
#include "tools/replay/StateTrace.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Tools::Replay {
class ReplayFeed;
class ReplayRecorder;
} // namespace Tools::Replay

namespace Tools::Play {

class GameTally;

struct SessionOptions {
    std::uint64_t seed = 1;
    /// Where the preference file lives; empty keeps preferences in memory only.
    std::filesystem::path dataDirectory;
    /// The settings file; empty uses the shipped assets/gameplay.json.
    std::filesystem::path settingsFile;
    /// A game that has not ended after this many scaled seconds is abandoned; so is a board that has not
    /// been cleared this long after its game ended.
    double maxGameSeconds = 3600.0;
    /// Log an error for a game given up at maxGameSeconds. The balancing report turns it off: it counts
    /// those games and says so once.
    bool logTimeLimit = true;
    AutoPlayerLevel level = AutoPlayerLevel::Simple;
    /// Keep a replay of the session (Recording()).
    bool record = false;
    /// The day when the session plays the daily board (its seed is DailySeed of it): the replay says so.
    std::string daily;
    /// Play this replay instead of a demo player; it must outlive the session. Its seed, screen and
    /// preferences replace seed and dataDirectory; settingsFile should be ReplaySettingsFile() of it.
    const Replay::Replay* replay = nullptr;
    /// Sample the physics state every Replay::StateTraceInterval frames (States()).
    bool traceStates = false;
    /// Called before each frame with the application and the number of the frame about to run: what a
    /// platform would report then (a test's focus loss, a pause, a new screen size) goes in here.
    std::function<void(Engine::Application&, std::uint64_t frame)> beforeFrame;
};

class HeadlessSession {
public:
    explicit HeadlessSession(const SessionOptions& options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    /// Plays the next game to GameOver and until its board is clear (its record holds the final score,
    /// however long the clear took). Returns nothing (with a log error, unless logTimeLimit is off)
    /// when the game did not end within maxGameSeconds (see Abandoned()) or the scene could not run; a
    /// replay returns nothing, without an error, once its recorded frames have all run.
    std::optional<GameRecord> PlayGame();
    /// The game given up on by the last PlayGame that hit the time limit, counted as it stood.
    const std::optional<GameRecord>& Abandoned() const { return abandoned; }
    /// Whether the last PlayGame gave up at the time limit (a game, or a replay's menus, that never ended).
    bool TimedOut() const { return timedOut; }

    /// The replay of the session so far (with SessionOptions::record; an empty one without).
    Replay::Replay Recording() const;

    /// The physics states sampled so far (with SessionOptions::traceStates).
    const Replay::StateTrace& States() const { return states; }

    Engine::Application& App() { return *application; }
    /// Scaled seconds run by the whole session.
    double ScaledSeconds() const;

private:
    bool RunFrame();

    SessionOptions options;
    std::unique_ptr<Engine::Application> application;
    std::unique_ptr<AutoPlayer> player;
    std::unique_ptr<GameTally> tally;
    std::unique_ptr<Replay::ReplayRecorder> recorder;
    std::unique_ptr<Replay::ReplayFeed> feed;
    std::optional<GameRecord> abandoned;
    bool timedOut = false;
    Replay::StateTrace states;
};

} // namespace Tools::Play
