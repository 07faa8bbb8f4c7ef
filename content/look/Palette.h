#pragma once
// Palette: the colours the game's scenes share, so the title, the board and the shop read as one game. The
// default ball colours are chosen to stay apart for players with any of the three common colour-vision
// deficiencies, and the felt and the shooter's pad apart from every ball colour (tests/content checks both).

#include "engine/core/Color.h"

namespace Content::Palette {

using Engine::Color;

// The default ball set.
constexpr Color Red = Color::FromHex(0xF23D32);
constexpr Color Purple = Color::FromHex(0x9B63B4);
constexpr Color Yellow = Color::FromHex(0xFDDF0F);
constexpr Color Green = Color::FromHex(0x28CC95);
constexpr Color Blue = Color::FromHex(0x0C68F2);
/// The destroyer: near black, spiked, with a yellow cross: unlike every other ball.
constexpr Color Grey = Color::FromHex(0x212020);

// The board.
/// A slate felt that no ball colour sits on.
constexpr Color Felt = Color::FromHex(0x5C6B78);
/// The light steel of the shooter's pad and the ammunition box: every ball waits on it, the near-black
/// destroyer too, so it is far lighter than that one and still apart from every ball colour.
constexpr Color Pad = Color::FromHex(0xB0C0D0);
constexpr Color Wall = Color::FromHex(0x8D6E63);

// Behind everything: a night blue from the top of the screen to a deeper one at the bottom.
constexpr Color BackgroundTop = Color::FromHex(0x2A3F5C);
constexpr Color BackgroundBottom = Color::FromHex(0x101826);
/// How much the corners of the picture darken.
constexpr float Vignette = 0.55f;

} // namespace Content::Palette
