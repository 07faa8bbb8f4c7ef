#pragma once
// MenuGame: what the menu layer may ask of the game, and the phases of a game it shows screens for. The
// framework knows no game type: the content that builds the scene binds these calls to the game's state
// machine and reports its state changes through MenuLayer::ShowPhase.

#include <functional>

namespace Framework {

/// Where the game stands, as far as the screens care.
enum class MenuPhase {
    Title,   ///< before a game: the title screen
    Playing, ///< a game runs: the heads-up display
    Paused,  ///< a game is paused: the heads-up display under the pause panel
    Ending,  ///< the board is being cleared: the heads-up display, without the pause button
    Over,    ///< the game has ended: the game-over screen
};

struct MenuGame {
    std::function<void()> startGame;        ///< the play button
    std::function<void()> gameOver;         ///< ends the running game at once
    std::function<void(float)> restartGame; ///< the restart button: a new game after this many seconds
    std::function<int()> gameCount;         ///< finished games, shown on the title
    std::function<void(bool)> showShop;     ///< shows (true) or hides (false) the shop's carousel
    /// Back to the title screen (the home buttons); empty: reload the current scene.
    std::function<void()> goHome;
};

} // namespace Framework
