#pragma once
// ReplayFile: a recorded run of the game, and its text form.
//
// A replay holds what is needed to play a run again exactly: the simulation version that recorded it, the
// seed, the settings file and a hash of its bytes, the screen size, the preferences at the start (the chosen
// ball set, the coins, the best score) and every input event the frame loop dispatched, with its frame
// number: the pointer and the keys, and also the focus and pause notifications and the screen's size changes,
// which change the course of a game as much (a window that loses the focus pauses it). It also holds what
// each game of the run came to, so that playing it back can tell a faithful replay from one that went another
// way, and the number of frames the run lasted.
//
// The text is JSON lines (one JSON object per line, UTF-8), in this order:
//   {"slingmerge-replay":1,"simulation":<n>,"seed":<n>,"settings":{"file":"<path or empty>","hash":"<hex>"},
//    "screen":[<width>,<height>],"player":"finger|simple|smart","preferences":{"<key>":<int>,...},
//    "safe":[<left>,<top>,<right>,<bottom>],               (the safe area's insets, only when not all 0)
//    "daily":"<yyyy-mm-dd>"}                               (the day, only for a run of the daily board)
//   {"frame":<n>,"event":"down|move|up","pointer":<id>,"x":<px>,"y":<px>}      one per pointer event
//   {"frame":<n>,"event":"keydown|keyup","key":"escape|space|enter|other"}     one per key event
//   {"frame":<n>,"event":"focus|pause","on":true|false}   the platform's focus (on: has it) and pause
//   {"frame":<n>,"event":"resize","width":<px>,"height":<px>}                  the screen's new size
//   {"game":<n>,"score":<n>,"best":<n>,"shots":<n>,"explosions":<n>,"coins":<n>,"seconds":<s>,
//    "start":<frame the game began>,"cause":"out of balls|menu|time limit"}   one per finished game
//   {"end":{"frames":<n>}}                                                      last line
// Frames count from 1, the first frame after the first scene was loaded; events of a frame keep their order.
// Event and game lines may interleave, events go in frame order, games in game order. A reader refuses a
// newer format version, an unknown event, a value out of range, a line that is not one JSON object, a line
// nested too deeply and a file without its end line (a recording cut short), naming the line. A header of the
// first releases, which named a "build" fingerprint of the sources instead of a simulation version, reads as
// simulation 0 with that fingerprint kept, so that playing it can say what it is.

#include "engine/input/Input.h"
#include "tools/play/GameRecord.h"
#include "tools/replay/SimulationVersion.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tools::Replay {

struct ReplayHeader {
    static constexpr int FormatVersion = 1;

    int simulation = SimulationVersion; ///< the recording game's; 0: an old replay naming only `build`
    std::string build;        ///< an old replay's fingerprint of its build's sources; empty in newer ones
    std::uint64_t seed = 1;   ///< the run's seed
    std::string settingsFile; ///< the settings file given to the run; empty for the shipped one
    std::string settingsHash; ///< SettingsHash() of the settings file's bytes
    int screenWidth = 540;
    int screenHeight = 960;
    /// The screen's safe area at the start: pixels a notch or rounded corners left at the left, top, right
    /// and bottom (widgets keep inside it, so a tap on a button lands where the inset put it).
    std::array<int, 4> safeArea{0, 0, 0, 0};
    std::string player = "finger"; ///< who played: "finger", or the demo player's level
    std::map<std::string, int, std::less<>> preferences;
    std::string daily; ///< the daily board's day ("2026-12-26") when the run played it; empty otherwise
};

struct ReplayInput {
    std::uint64_t frame = 1;
    Engine::InputEvent event;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayInput> inputs;     ///< in frame order
    std::vector<Play::GameRecord> games; ///< as the recording run finished them
    std::uint64_t frames = 0;            ///< frames the recording ran
};

/// The replay's text (see above).
std::string FormatReplay(const Replay& replay);
/// Reads a replay's text; nothing, with `error` saying what and on which line, when it is not a whole,
/// well-formed replay of a format this build reads.
std::optional<Replay> ParseReplay(std::string_view text, std::string& error);

/// Reads a replay file: a regular file of at most MaxReplayBytes, each line nested at most a few levels deep
/// (checked before it is parsed); `error` names the file and what is wrong with it.
std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string& error);
/// Writes the replay to `file` whole or not at all (Engine::WriteFileAtomically: a temporary file of mode
/// 0600 created exclusively beside it, never through a symbolic link, flushed, then renamed). A text that is
/// not valid UTF-8 is written with U+FFFD in place of its bad bytes. Never throws: false, with `error` the
/// line to show (it names the file and the reason).
bool WriteReplayFile(const std::filesystem::path& file, const Replay& replay, std::string& error);

inline constexpr std::uintmax_t MaxReplayBytes = 64u << 20;

} // namespace Tools::Replay
