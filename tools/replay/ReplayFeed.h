#pragma once
// ReplayFeed: plays a replay's input into an application. From the frame after it is made, each frame the
// event system dispatches exactly the events recorded for that frame number; whatever the platform or code
// queued for it (the mouse over a window that shows a replay) is dropped. After the replay's last frame the
// input passes again. The recorded focus and pause notifications reach the game in their frames, as the
// recording's did, and the live ones are dropped with the rest: a replay pauses where its game paused. One
// feed (or recorder) per application at a time; it must not outlive the application.
//
// The screen is the recording's throughout: the feed sets the recorded size and safe area when it is made
// (and puts the host's safe area back when it goes) and each
// recorded size change in its frame, and every pointer event keeps its recorded position. What the game
// reads from a pointer is a point of that screen (the ray through it from the camera, whose view follows the
// screen's shape, and the widget under it, laid out on the screen), so only the recorded screen gives the
// same board points bit for bit; a host that shows the replay in a window of another size shows that screen
// fitted into it (Engine::WindowOptions::keepsApplicationScreen) instead of changing it.
//
// A replay plays the same only in the same conditions: ReplayApplicationSettings and ApplyReplayPreferences
// prepare a fresh application as the recording one started (seed, screen, preferences in memory, so that a
// replay never touches the player's data), and ReplayMismatch says when this game's simulation version or the
// settings differ.

#include "engine/app/Application.h"
#include "tools/replay/ReplayFile.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Tools::Replay {

class ReplayFeed {
public:
    ReplayFeed(Engine::Application& application, const Replay& replay);
    ~ReplayFeed();
    ReplayFeed(const ReplayFeed&) = delete;
    ReplayFeed& operator=(const ReplayFeed&) = delete;

    /// Every recorded frame has run.
    bool Finished() const;
    const Replay& Played() const { return replay; }

private:
    Engine::Application& application;
    const Replay& replay;
    std::size_t next = 0;
    std::array<int, 4> hostSafeArea; ///< put back when the feed ends
};

/// The settings of an application that plays `header`'s run: its seed and screen, preferences in memory.
Engine::ApplicationSettings ReplayApplicationSettings(const ReplayHeader& header);
/// Puts the recorded preferences into the (in-memory) store of the application just made.
void ApplyReplayPreferences(const ReplayHeader& header);
/// The settings file a replay plays with: `given` when not empty, else the recorded one (empty: shipped).
std::filesystem::path ReplaySettingsFile(const ReplayHeader& header, const std::filesystem::path& given);
/// One line saying why this game cannot play the replay the same (another simulation version, an old replay
/// without one, other settings, a settings file that is missing, not a regular file or too large), or nothing
/// when it can. The settings file is only read when it is a regular file of a bounded size, so a path
/// recorded in a damaged replay cannot hang or abort the run.
std::optional<std::string> ReplayMismatch(const ReplayHeader& header,
                                          const std::filesystem::path& settingsFile);

} // namespace Tools::Replay
