#pragma once
// GameRecord: what one finished game came to, as a headless run prints it, a replay checks it and the
// balancing report counts it.

#include <string>
#include <vector>

namespace Tools::Play {

/// Why a game ended.
enum class GameEndCause {
    OutOfBalls, ///< the shooter ran dry and nothing refilled it in time
    Menu,       ///< the game was ended from the menu without running dry
    TimeLimit,  ///< a headless run gave up on it (it had not ended within its time limit)
};

/// The cause as the report and the replay file name it: "out of balls", "menu", "time limit".
const char* GameEndCauseName(GameEndCause cause);

struct GameRecord {
    int game = 0;       ///< 1 for the run's first game
    int score = 0;      ///< the score keeper's score once the board has been cleared
    int best = 0;       ///< the best score after the game
    int shots = 0;      ///< balls fired
    int explosions = 0; ///< balls that exploded
    int coins = 0;      ///< coins the wallet gained
    double seconds = 0; ///< scaled seconds from the start of the game to GameOver
    GameEndCause cause = GameEndCause::OutOfBalls;
    unsigned long long startFrame = 0; ///< the frame in which the game began (Time::FrameCount)

    // What the balancing report shows beyond the line (a replay does not check these).
    int merges = 0;               ///< balls absorbed by a ball of their colour
    int coinsSpawned = 0;         ///< coins put over the board
    int coinsCollected = 0;       ///< coins a ball touched
    int refillFromCoins = 0;      ///< balls the shooter took from collected coins
    int refillFromExplosions = 0; ///< balls the shooter took from explosions
    int greyShot = 0;             ///< grey balls fired
    int greyHits = 0;             ///< grey balls that hit a ball (and left with it)
    int greyDestroyed = 0;        ///< coloured balls a grey ball destroyed
    int greyDestroyedScore = 0;   ///< the levels of those balls added up
    int ballsAtEnd = 0;           ///< balls on the board when the shooter ran dry (or the game was given up)
    /// Balls on the board as each shot was fired, one entry a shot.
    std::vector<int> boardBalls;
    /// What the game's last shot did before the game ended: "merge", "explosion", "grey hit" or "nothing"
    /// (empty when no shot was fired).
    std::string lastShot;

    /// "game <n> score <s> best <b> shots <n> explosions <n> coins <n> seconds <t>".
    std::string Line() const;
    /// Equal in everything a replay must reproduce (the line's figures and the cause).
    bool SameOutcome(const GameRecord& other) const {
        return Line() == other.Line() && cause == other.cause && startFrame == other.startFrame;
    }
};

} // namespace Tools::Play
