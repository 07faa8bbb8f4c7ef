#pragma once
// MenuPalette: the colours of the game's screens and buttons, shared by the menu's layout and the game's
// own screens (the shop), so the title, the board and the shop read as one game.

#include "engine/core/Color.h"

namespace Framework::MenuPalette {

using Engine::Color;

constexpr Color Blue = Color::FromHex(0x3a7bd5);   ///< settings, toggles, closing a screen
constexpr Color Green = Color::FromHex(0x3fb37f);  ///< the main action: play, resume, select
constexpr Color Orange = Color::FromHex(0xf29a38); ///< spending coins
constexpr Color Grey = Color::FromHex(0x6f7d8c);   ///< secondary or unavailable
constexpr Color Gold = Color::FromHex(0xffd54a);
constexpr Color Coin = Color::FromHex(0xf5c542);
constexpr Color Muted = Color::FromHex(0xc3ccd6); ///< quieter texts
constexpr Color Panel = Color::FromHex(0x1d2b3a, 0.92f);
/// A settings toggle's face: the bright accent when on, a dark slate when off, so the state shows at a
/// glance.
constexpr Color ToggleOn = Blue;
constexpr Color ToggleOff = Color::FromHex(0x3b4856);

} // namespace Framework::MenuPalette
