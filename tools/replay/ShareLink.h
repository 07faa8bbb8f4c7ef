#pragma once
// ShareLink: a replay as a link. The link is a page's address whose fragment carries the replay:
//   <page>#replay=<text>
// The text is URL-safe base64 (LinkText) of a format byte, a CRC-32 of everything after it (damage in
// transit shows as a checksum that does not match), then the replay in the format's coding: links are made
// in the second format (LinkFormat2: range coded, pointer positions told from a prediction), and those of
// the first (LinkFormat1: variable-length integers) still open, so that no link already shared stops
// working. Either way the decoded replay is the recorded one, bit for bit. A link holds the shipped
// settings only (a settings file of one machine means nothing on another): its header's settings file is
// empty.
//
// Decoding checks the format, the checksum and the length, then the replay itself as a replay file's reader
// does (ranges, order, the end): a damaged, cut or changed link gives one line saying so, never a replay.

#include "tools/replay/ReplayFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tools::Replay {

/// Where a desktop link points when no page is given: the address scripts/web serves the game at.
inline constexpr std::string_view DefaultSharePage = "http://127.0.0.1:8080/";

/// The fragment's text of `replay` (without "#replay=").
std::string EncodeShareText(const Replay& replay);
/// `page` (its own fragment dropped) + "#replay=" + the text.
std::string ShareLink(const Replay& replay, std::string_view page = DefaultSharePage);

/// Reads a link, its fragment ("#replay=..."), or the bare text; nothing, with `error` one line for the
/// player, when it is not a whole, undamaged replay link.
std::optional<Replay> DecodeShareLink(std::string_view link, std::string& error);
/// Whether `text` reads as a link rather than a file's name (it holds "#replay=").
bool LooksLikeShareLink(std::string_view text);

} // namespace Tools::Replay
