#pragma once
// GameStateProbe: a read-only view of the running game for the page's tests, as one JSON object: the game
// state, score, best score, coins, balls left in the shooter, shots fired since the page loaded, the colours
// on the board, game time and its scale, whether the pause panel or the exit dialog shows, whether the aim
// (arrow or path) shows, whether sound runs, how many times the preferences reached the browser's storage,
// the buttons on screen and the anchored widgets (texts with their font size in pixels, images, buttons)
// with their rectangles in canvas pixels (y up), the screen's safe-area insets in pixels (left, top, right,
// bottom), and whether the game is held for a phone on its side. It reads; it never changes the game.
//
// The page reaches it as Module._GameStateJson() (a C string valid until the next call).

#include <string>

namespace App {

std::string GameStateJson();
/// Follows the scene's shooter to count its shots; call after every frame (a new scene has a new shooter).
void ObserveGame();

} // namespace App
