#include "tools/play/HeadlessSession.h"

#include "content/scenes/MainScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "tools/play/GameTally.h"
#include "tools/replay/ReplayFeed.h"
#include "tools/replay/ReplayRecorder.h"

namespace Tools::Play {

namespace {
// A headless player has looked at a menu screen long enough after this many frames.
constexpr int headlessMenuLookFrames = 2;
} // namespace

HeadlessSession::HeadlessSession(const SessionOptions& sessionOptions) : options(sessionOptions) {
    if (options.replay) {
        application =
            std::make_unique<Engine::Application>(Replay::ReplayApplicationSettings(options.replay->header));
        Replay::ApplyReplayPreferences(options.replay->header);
    } else {
        Engine::ApplicationSettings settings;
        settings.seed = options.seed;
        settings.dataDirectory = options.dataDirectory;
        application = std::make_unique<Engine::Application>(settings);
    }
    tally = std::make_unique<GameTally>();
    if (options.replay) {
        feed = std::make_unique<Replay::ReplayFeed>(*application, *options.replay);
    } else {
        if (options.record) {
            Replay::ReplayHeader header = Replay::ReplayRecorder::HeaderForRun(
                options.seed, options.settingsFile, AutoPlayerLevelName(options.level));
            header.daily = options.daily;
            recorder = std::make_unique<Replay::ReplayRecorder>(*application, std::move(header));
        }
        player = std::make_unique<AutoPlayer>(*application, options.seed, options.level);
        player->SetPressesMenuButtons(true);
        player->SetMenuLookFrames(headlessMenuLookFrames);
    }
    Content::RegisterMainScene(*application, options.settingsFile);
    application->LoadScene(Content::MainSceneName);
}

HeadlessSession::~HeadlessSession() {
    // The recorder and the feed hold the application's event filter: they go first.
    recorder.reset();
    feed.reset();
    player.reset();
    tally.reset();
}

double HeadlessSession::ScaledSeconds() const {
    return Engine::Time::GameTime();
}

Replay::Replay HeadlessSession::Recording() const {
    return recorder ? recorder->Recording() : Replay::Replay();
}

bool HeadlessSession::RunFrame() {
    if (!application->ActiveScene() || application->QuitRequested())
        return false;
    if (player)
        player->BeforeFrame();
    if (options.beforeFrame)
        options.beforeFrame(*application, Engine::Time::FrameCount() + 1);
    application->RunFrame(application->FixedFrameDuration());
    const std::uint64_t frame = Engine::Time::FrameCount();
    if (options.traceStates && frame % Replay::StateTraceInterval == 0 && application->ActiveScene())
        states.push_back({frame, application->ActiveScene()->Physics().StateHash()});
    return true;
}

std::optional<GameRecord> HeadlessSession::PlayGame() {
    abandoned.reset();
    timedOut = false;
    const int game = tally->GamesBegun() + 1;
    double since = Engine::Time::GameTime();
    bool begun = false, clearing = false;
    while (true) {
        if (feed && feed->Finished())
            return std::nullopt;
        if (!RunFrame())
            return std::nullopt;
        if (auto record = tally->Poll()) {
            if (recorder)
                recorder->AddGame(*record);
            return record;
        }
        if (!begun && tally->GamesBegun() >= game) {
            begun = true;
            since = Engine::Time::GameTime();
        }
        // At game over the game's time limit has done its work; the record waits for the board's clear,
        // however slow the settings make it, and the limit starts again for it alone (a clear always ends:
        // its balls leave one by one, and the board takes no spawns beyond its cap).
        if (begun && !clearing && !tally->InGame()) {
            clearing = true;
            since = Engine::Time::GameTime();
        }
        if (Engine::Time::GameTime() - since > options.maxGameSeconds) {
            timedOut = true;
            if (options.logTimeLimit)
                Engine::Log::Error("Game " + std::to_string(game) + " did not end within " +
                                   std::to_string(static_cast<int>(options.maxGameSeconds)) +
                                   " scaled seconds.");
            if (tally->InGame())
                abandoned = tally->Abandon();
            return std::nullopt;
        }
    }
}

} // namespace Tools::Play
