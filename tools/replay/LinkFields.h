#pragma once
// LinkFields: what the share link formats code as small numbers: the players, the keys and the causes of
// a game's end, by their index here, and the bounds a decoded link must keep. The orders are part of the
// formats: append only.

#include "engine/input/Input.h"
#include "tools/play/GameRecord.h"

#include <array>
#include <cstdint>

namespace Tools::Replay {

inline constexpr std::array<const char*, 3> LinkPlayers{"finger", "simple", "smart"};
inline constexpr std::array<Engine::Key, 4> LinkKeys{Engine::Key::Escape, Engine::Key::Space,
                                                     Engine::Key::Enter, Engine::Key::Other};
inline constexpr std::array<Play::GameEndCause, 3> LinkCauses{
    Play::GameEndCause::OutOfBalls, Play::GameEndCause::Menu, Play::GameEndCause::TimeLimit};
/// The kinds of input event (Engine::InputEvent::Type) a link knows.
inline constexpr int LinkEventTypes = 9;
/// Beyond any run (the replay file's own limit); keeps a changed link from wrapping the frame count round.
inline constexpr std::uint64_t MaxLinkFrames = 1ull << 40;

/// The index of `value` in `table`, -1 when it is not there.
template <class T, std::size_t N> int LinkIndexOf(const std::array<T, N>& table, const T& value) {
    for (std::size_t i = 0; i < N; ++i)
        if (table[i] == value)
            return static_cast<int>(i);
    return -1;
}

} // namespace Tools::Replay
