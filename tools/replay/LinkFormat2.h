#pragma once
// LinkFormat2: the replay inside a share link of the second format, the one the game makes. Everything is
// range coded (RangeCoder) with learnt probabilities: the header (simulation version, seed, settings hash,
// screen and its safe area, player, preferences, the daily board's day), the frames, the events and the
// games.
//
// An event is its kind (learnt after the kind before it), its frames since the last event (learnt per
// kind), its pointer (the same as the last one, or its number) and its position as the difference, in
// steps of the float's bits, from a prediction made of what was decoded before it:
// - a press: where the last press was (a demo player, a finger on the ball, press at one place);
// - a release or a cancel: where that pointer last was;
// - a pointer's first move: where it last was; a later move: on the line of its last two points, the
//   axis it moves along most one step further, the other one on that line at the point reached.
// The prediction only makes the difference small: the decoded position is the recorded float, bit for bit,
// and nothing is dropped. Predictions use exactly rounded arithmetic on finite values only, so every
// build predicts the same.

#include "tools/replay/ReplayFile.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Tools::Replay {

std::vector<std::uint8_t> EncodeLinkFormat2(const Replay& replay);
/// The replay the bytes after a second-format link's checksum hold; nothing when they do not read as one
/// (cut, a count beyond what they can hold, a value out of its range, bytes left over).
std::optional<Replay> DecodeLinkFormat2(const std::uint8_t* data, std::size_t size);

} // namespace Tools::Replay
