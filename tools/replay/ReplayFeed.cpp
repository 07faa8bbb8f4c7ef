/*
 * Sets up an application for a recorded run and then stands in for its input. ReplayMismatch()
 * decides whether the run can be played at all, and the settings and preferences helpers give the
 * starting conditions. The ReplayFeed constructor then installs a filter that swaps each frame's
 * queued events for the recorded ones. The filter walks the inputs once with a single index, which
 * relies on the frame order that ParseReplay() enforces.
 */
#include "tools/replay/ReplayFeed.h"

#include "content/settings/GamePlayAsset.h"
#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "tools/replay/Fingerprints.h"
#include "tools/replay/SimulationVersion.h"

namespace Tools::Replay {

// The host's safe area is read in the initialiser list because the body overwrites it. The replay
// is held by reference and read each frame, so it must outlive the feed.
ReplayFeed::ReplayFeed(Engine::Application& app, const Replay& played)
    : application(app),
      replay(played), hostSafeArea{Engine::Screen::SafeLeft(), Engine::Screen::SafeTop(),
                                   Engine::Screen::SafeRight(), Engine::Screen::SafeBottom()} {
    Engine::Screen::SetSize(replay.header.screenWidth, replay.header.screenHeight);
    const auto& safe = replay.header.safeArea;
    Engine::Screen::SetSafeArea(safe[0], safe[1], safe[2], safe[3]);
    application.Events().SetFrameFilter([this](std::vector<Engine::InputEvent>& queued) {
        const std::uint64_t frame = Engine::Time::FrameCount();
        if (frame > replay.frames)
            return;
        queued.clear();
        while (next < replay.inputs.size() && replay.inputs[next].frame < frame)
            ++next; // frames run before the feed began
        while (next < replay.inputs.size() && replay.inputs[next].frame == frame) {
            const Engine::InputEvent& event = replay.inputs[next++].event;
            // The size is set here and the event still queued, so the screen already has its new
            // size when the frame's events are dispatched.
            if (event.type == Engine::InputEvent::Type::Resize)
                Engine::Screen::SetSize(static_cast<int>(event.position.x),
                                        static_cast<int>(event.position.y));
            queued.push_back(event);
        }
    });
}

ReplayFeed::~ReplayFeed() {
    // The filter captures this object, so it has to be removed before the feed is gone.
    application.Events().SetFrameFilter({});
    Engine::Screen::SetSafeArea(hostSafeArea[0], hostSafeArea[1], hostSafeArea[2], hostSafeArea[3]);
}

bool ReplayFeed::Finished() const {
    // Also true once the count has passed the last frame, and from the start for a replay of 0
    // frames.
    return Engine::Time::FrameCount() >= replay.frames;
}

Engine::ApplicationSettings ReplayApplicationSettings(const ReplayHeader& header) {
    Engine::ApplicationSettings settings;
    settings.seed = header.seed;
    settings.screenWidth = header.screenWidth;
    settings.screenHeight = header.screenHeight;
    settings.dataDirectory.clear();
    return settings;
}

void ApplyReplayPreferences(const ReplayHeader& header) {
    // Opened before the first SetInt(), so that the recorded values land in memory and not in a
    // store that was open before.
    Engine::Preferences::OpenInMemory();
    for (const auto& [key, value] : header.preferences)
        Engine::Preferences::SetInt(key, value);
}

std::filesystem::path ReplaySettingsFile(const ReplayHeader& header, const std::filesystem::path& given) {
    return given.empty() ? std::filesystem::path(header.settingsFile) : given;
}

std::optional<std::string> ReplayMismatch(const ReplayHeader& header,
                                          const std::filesystem::path& settingsFile) {
    // ReadHeader() sets 0 for a file that names a build and no simulation.
    if (header.simulation == 0)
        return "this replay was recorded by an older version of the game (build " + header.build +
               "), before replays named their simulation version; this one cannot tell whether it would play "
               "it the same; not playing it";
    if (header.simulation != SimulationVersion)
        return "this replay was recorded by another version of the game (simulation " +
               std::to_string(header.simulation) + ", this is simulation " +
               std::to_string(SimulationVersion) + "), which plays it differently; not playing it";
    const std::filesystem::path file =
        settingsFile.empty() ? Content::GamePlayAsset::DefaultPath() : settingsFile;
    // The recorded path is the replay's word only: it is checked as a --settings file is, and a file that is
    // not there is refused rather than played on the defaults.
    std::string problem;
    const auto checked = CheckedSettingsHash(file, problem);
    if (!checked)
        return problem +
               (settingsFile == std::filesystem::path(header.settingsFile)
                    ? " (the settings the replay was recorded with); give them with --settings F"
                    : "") +
               "; not playing it";
    const std::string& hash = *checked;
    // Only the hashes are compared, so another path is accepted as long as its file gives the
    // recorded hash.
    if (hash != header.settingsHash)
        return "this replay was recorded with other settings (hash " + header.settingsHash + ") than " +
               file.string() + " (hash " + hash +
               "); give the recorded ones with --settings F; not playing it";
    return std::nullopt;
}

} // namespace Tools::Replay
