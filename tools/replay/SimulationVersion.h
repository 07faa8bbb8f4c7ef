#pragma once
// The simulation version a replay names: which course a game takes from its seed, settings and input.
//
// It is raised by hand whenever a change makes any game go another way (a gameplay constant, a physics
// setting, the order of the frame's work, the random draws, the demo players' choices), and only then: a
// refactoring, a new look or a faster loop that leaves every game as it was keeps it, and the replays
// recorded before it keep playing. The golden replays under tests/tools/replay/golden fail on any such change
// until the version is raised and they are re-recorded (scripts/record-goldens).

namespace Tools::Replay {

inline constexpr int SimulationVersion = 1;

} // namespace Tools::Replay
