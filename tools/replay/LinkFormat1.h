#pragma once
// LinkFormat1: the replay inside the links of the first format, which the game no longer makes but still
// opens (links already shared keep working). Its bytes are variable-length integers: the header (the
// build's fingerprint, seed, settings hash, screen, player, preferences, the daily board's day), the
// frames, the events (a byte of kind, pointer and frames since the last one; a pointer position as the
// difference from the last one, in whole pixels or in steps of its float's bits) and the games.
// Every link of this format was made by simulation 1, which its replays name.

#include "tools/replay/ReplayFile.h"

#include <cstdint>
#include <optional>

namespace Tools::Replay {

/// The replay the bytes after a first-format link's checksum hold; nothing when they do not read as one
/// (cut, a count beyond them, a value out of its range, bytes left over).
std::optional<Replay> DecodeLinkFormat1(const std::uint8_t* data, std::size_t size);

} // namespace Tools::Replay
