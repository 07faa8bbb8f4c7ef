#pragma once
// ReplayRecorder: records a run for a replay. From the frame after it is made it sees, through the event
// system's frame filter, every input event each frame dispatches (a finger's, the mouse's, a demo player's)
// and keeps it with the frame's number; the run adds each finished game's record. It reads the input only
// and changes nothing. One recorder (or feed) per application at a time; it must not outlive the
// application.

#include "tools/replay/ReplayFile.h"

#include <filesystem>

namespace Engine {
class Application;
}

namespace Tools::Replay {

class ReplayRecorder {
public:
    ReplayRecorder(Engine::Application& application, ReplayHeader header);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// The header of a run about to start in the current application: the build, the seed, the settings
    /// file (empty: the shipped one) and its hash, the screen size, who plays and the preferences as they
    /// are now. Make it after the application opened its preferences and before the first scene loads.
    static ReplayHeader HeaderForRun(std::uint64_t seed, const std::filesystem::path& settingsFile,
                                     const std::string& player);

    void AddGame(const Play::GameRecord& game) { replay.games.push_back(game); }
    /// The replay of the run so far, its frames counted up to the last frame run.
    Replay Recording() const;

private:
    Engine::Application& application;
    Replay replay;
    bool sawFrame = false;
};

} // namespace Tools::Replay
