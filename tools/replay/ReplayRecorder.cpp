/*
 * Gathers a Replay while the application runs. HeaderForRun() fills the header before the run
 * starts; the constructor takes it and installs a frame filter, which corrects the screen values
 * on its first call and copies each queued event, with the current frame number, into `replay`.
 * AddGame() appends results beside the events, and Recording() hands out a copy with the frame
 * count added.
 */
#include "tools/replay/ReplayRecorder.h"

#include "content/settings/GamePlayAsset.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "tools/replay/Fingerprints.h"

namespace Tools::Replay {

ReplayRecorder::ReplayRecorder(Engine::Application& app, ReplayHeader header) : application(app) {
    replay.header = std::move(header);
    application.Events().SetFrameFilter([this](std::vector<Engine::InputEvent>& queued) {
        if (!sawFrame) {
            // The window sets the screen's size before its first frame, after the header was made.
            sawFrame = true;
            replay.header.screenWidth = Engine::Screen::Width();
            replay.header.screenHeight = Engine::Screen::Height();
            replay.header.safeArea = {Engine::Screen::SafeLeft(), Engine::Screen::SafeTop(),
                                      Engine::Screen::SafeRight(), Engine::Screen::SafeBottom()};
        }
        for (const Engine::InputEvent& event : queued)
            replay.inputs.push_back({Engine::Time::FrameCount(), event});
    });
}

ReplayRecorder::~ReplayRecorder() {
    // The filter holds `this`, so it has to go before the members do, or a later frame would
    // append to a destroyed replay.
    application.Events().SetFrameFilter({});
}

ReplayHeader ReplayRecorder::HeaderForRun(std::uint64_t seed, const std::filesystem::path& settingsFile,
                                          const std::string& player) {
    ReplayHeader header;
    header.simulation = SimulationVersion;
    header.seed = seed;
    // Made absolute so that the path still names the same file from another working directory.
    header.settingsFile =
        settingsFile.empty() ? std::string() : std::filesystem::absolute(settingsFile).string();
    header.settingsHash =
        SettingsHash(settingsFile.empty() ? Content::GamePlayAsset::DefaultPath() : settingsFile);
    header.screenWidth = Engine::Screen::Width();
    header.screenHeight = Engine::Screen::Height();
    header.safeArea = {Engine::Screen::SafeLeft(), Engine::Screen::SafeTop(), Engine::Screen::SafeRight(),
                       Engine::Screen::SafeBottom()};
    header.player = player;
    header.preferences = Engine::Preferences::Values();
    return header;
}

Replay ReplayRecorder::Recording() const {
    Replay copy = replay;
    // Set on the copy, so recording can go on. Frames after the last event leave no input behind,
    // so the inputs alone could not give this number.
    copy.frames = Engine::Time::FrameCount();
    return copy;
}

} // namespace Tools::Replay
