#pragma once
// ScoreKeeper: the score of the running game and the best score ever reached.
//
// How game code reaches it: the keeper is a component on a scene object of the game scene (the scene
// builder adds one). While it is awake, ScoreKeeper::Instance() returns it; before that, and once it has been
// destroyed (for example by a scene reload), Instance() returns nullptr, so callers that may run without one
// test the pointer. A newer keeper replaces an older one as Instance().
//
// The best score is kept in the preference store under "BEST_SCORE" whenever it rises, and a save is asked
// for (Preferences::RequestSave: a rising score writes the file once per interval, not once per ball). The
// current score lives for one game: Reset() starts it again from 0. The number of games played is kept
// beside the best score, under "GAMES_PLAYED".
//
// The end of a game is saved at once: CountGame() writes the store (final score, best, coins and all)
// without waiting for the interval, and so does every rise of the best score after it (the last balls of a
// cleared board leaving while the game-over panel counts them up), so a player who closes the game at Game
// Over keeps the new best.
//
// OnScoreChanged (current, best) is raised synchronously inside Reset() and Add(), after the values changed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <optional>

namespace Framework {

class ScoreKeeper : public Engine::Component {
    ENGINE_COMPONENT(ScoreKeeper)
public:
    static constexpr const char* BestScoreKey = "BEST_SCORE";
    static constexpr const char* GamesPlayedKey = "GAMES_PLAYED";

    /// The live keeper of the current scene, or nullptr.
    static ScoreKeeper* Instance() { return instance; }

    /// Current score to 0 and the new-best flag cleared; the best score is kept.
    void Reset();
    /// Adds `amount` (any sign) to the current score. When the current score passes the best score, the best
    /// score follows it, is saved, and IsNewBest() turns true until the next Reset().
    void Add(int amount);

    int CurrentScore() const { return currentScore; }
    int BestScore() const;
    /// Whether this game has beaten the best score that stood when it began.
    bool IsNewBest() const { return newBest; }
    /// Finished games, over every run that used this preference store.
    int GamesPlayed() const;
    /// Counts one finished game and saves the store now; until the next Reset(), a rising best score is
    /// saved at once too.
    void CountGame();
    /// The game has ended (CountGame()) and no new one has started (Reset()).
    bool GameEnded() const { return gameEnded; }

    /// Raised with (current score, best score) after every Reset() and Add().
    Engine::Event<int, int> OnScoreChanged;

    void Awake() override;
    void OnDestroy() override;

private:
    /// Writes the store now, whatever the save interval says.
    static void SaveNow();
    static inline ScoreKeeper* instance = nullptr;
    int currentScore = 0;
    bool newBest = false;
    bool gameEnded = false;
    // The games played as read from the store at its version `gamesPlayedVersion`: the title shows them
    // every frame, and the store changes seldom.
    mutable std::optional<std::uint64_t> gamesPlayedVersion;
    mutable int gamesPlayed = 0;
};

} // namespace Framework
