#pragma once
// HeadlessSession: plays whole games of the main scene without a window, as the executable's --headless
// --autoplay run does and as tests do. It owns the application (null backends), the main scene and an
// AutoPlayer; it starts the first game as the menu's play button would and every later one through
// GameManager::RestartGame(0.2) as the menu's restart button would.
//
// Frames are of the fixed frame duration (1 / the frame-rate cap), the random source is seeded, and the
// preference file lives in the data directory: the same seed and a fresh data directory give the same games
// on every run.

#include "engine/app/Application.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Content {

class AutoPlayer;

struct SessionOptions {
    std::uint64_t seed = 1;
    /// Where the preference file lives; empty keeps preferences in memory only.
    std::filesystem::path dataDirectory;
    /// The settings file; empty uses the shipped assets/gameplay.json.
    std::filesystem::path settingsFile;
    /// A game that has not ended after this many scaled seconds is abandoned.
    double maxGameSeconds = 3600.0;
};

/// What one finished game came to.
struct GameRecord {
    int game = 0;       ///< 1 for the session's first game
    int score = 0;      ///< the score keeper's score once the board has been cleared
    int best = 0;       ///< the best score after the game
    int shots = 0;      ///< balls fired
    int explosions = 0; ///< balls that exploded
    int coins = 0;      ///< coins the wallet gained
    double seconds = 0; ///< scaled seconds from the start of the game to GameOver

    /// "game <n> score <s> best <b> shots <n> explosions <n> coins <n> seconds <t>".
    std::string Line() const;
};

class HeadlessSession {
public:
    explicit HeadlessSession(const SessionOptions& options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    /// Plays the next game to GameOver. Returns nothing (with a log error) when the game did not end within
    /// maxGameSeconds or the scene could not run.
    std::optional<GameRecord> PlayGame();

    Engine::Application& App() { return *application; }
    /// Scaled seconds run by the whole session.
    double ScaledSeconds() const;

private:
    bool RunFrame();

    SessionOptions options;
    std::unique_ptr<Engine::Application> application;
    std::unique_ptr<AutoPlayer> player;
    int gamesPlayed = 0;
};

} // namespace Content
