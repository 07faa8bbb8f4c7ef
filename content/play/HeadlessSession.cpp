#include "content/play/HeadlessSession.h"

#include "content/play/AutoPlayer.h"
#include "content/scenes/MainScene.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "game/balls/BallMovement.h"
#include "game/board/BallShooter.h"
#include "game/board/BallsSpawner.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h" // GameManager.h refers to it

#include <cstdio>

namespace Content {

namespace {
// Longer than any board takes to clear (a ball every 0.075 s by default).
constexpr double clearingLimitSeconds = 30.0;
} // namespace

std::string GameRecord::Line() const {
    char text[256];
    std::snprintf(text, sizeof text, "game %d score %d best %d shots %d explosions %d coins %d seconds %.2f",
                  game, score, best, shots, explosions, coins, seconds);
    return text;
}

HeadlessSession::HeadlessSession(const SessionOptions& sessionOptions) : options(sessionOptions) {
    Engine::ApplicationSettings settings;
    settings.seed = options.seed;
    settings.dataDirectory = options.dataDirectory;
    application = std::make_unique<Engine::Application>(settings);
    RegisterMainScene(*application, options.settingsFile);
    application->LoadScene(MainSceneName);
    player = std::make_unique<AutoPlayer>(*application, options.seed);
}

HeadlessSession::~HeadlessSession() = default;

double HeadlessSession::ScaledSeconds() const {
    return Engine::Time::GameTime();
}

bool HeadlessSession::RunFrame() {
    if (!application->ActiveScene() || application->QuitRequested())
        return false;
    player->BeforeFrame();
    application->RunFrame(application->FixedFrameDuration());
    return true;
}

std::optional<GameRecord> HeadlessSession::PlayGame() {
    GameRecord record;
    record.game = ++gamesPlayed;

    // The first game starts from the title screen's play button; later ones restart from the game-over
    // screen, which reloads the scene and goes straight into Playing.
    if (record.game == 1) {
        if (!RunFrame())
            return std::nullopt;
        if (GameManager* manager = GameManager::Instance())
            manager->StartGame();
    } else if (GameManager* manager = GameManager::Instance()) {
        // The reload builds a new manager: instance ids are never reused, unlike addresses.
        const int before = manager->GetInstanceID();
        manager->RestartGame(0.2f);
        for (const GameManager* now = manager; !now || now->GetInstanceID() == before;
             now = GameManager::Instance())
            if (!RunFrame())
                return std::nullopt;
        player->Reset();
    }

    // Counted through the events every game announces; the handlers outlive the scene reloads.
    Engine::Handler<MainGame::Balls::Ball&> explodeCounter(
        [&record](MainGame::Balls::Ball&) { ++record.explosions; });
    MainGame::Balls::BallMovement::OnABallExplode.Add(explodeCounter);
    Engine::Handler<MainGame::Balls::Ball&, int> shotCounter(
        [&record](MainGame::Balls::Ball&, int) { ++record.shots; });
    Engine::Ref<MainGame::Board::BallShooter::BallShooter> shooter(
        application->ActiveScene()->FindObjectOfType<MainGame::Board::BallShooter::BallShooter>());
    if (shooter)
        shooter->OnABallWasShot.Add(shotCounter);

    const Framework::CoinWallet* wallet = Framework::CoinWallet::Instance();
    const int coinsBefore = wallet ? wallet->Balance() : 0;
    const double started = Engine::Time::GameTime();
    bool over = false;
    while (!over) {
        if (Engine::Time::GameTime() - started > options.maxGameSeconds) {
            Engine::Log::Error("Game " + std::to_string(record.game) + " did not end within " +
                               std::to_string(static_cast<int>(options.maxGameSeconds)) + " scaled seconds.");
            break;
        }
        if (!RunFrame())
            break;
        const GameManager* manager = GameManager::Instance();
        over = manager && manager->GameState() == GameState::GameOver;
    }
    MainGame::Balls::BallMovement::OnABallExplode.Remove(explodeCounter);
    if (shooter)
        shooter->OnABallWasShot.Remove(shotCounter);
    if (!over)
        return std::nullopt;

    record.seconds = Engine::Time::GameTime() - started;
    // The board is cleared ball by ball, and a crowded board is still being cleared when the game-over
    // screen comes up; every ball cleared adds to this game's score, so the line waits for the last one.
    const double overAt = Engine::Time::GameTime();
    for (auto* spawner = application->ActiveScene()->FindObjectOfType<MainGame::Board::BallsSpawner>();
         spawner && spawner->IsDestroyingBalls() && Engine::Time::GameTime() - overAt < clearingLimitSeconds;)
        if (!RunFrame())
            break;
    if (const Framework::ScoreKeeper* keeper = Framework::ScoreKeeper::Instance()) {
        record.score = keeper->CurrentScore();
        record.best = keeper->BestScore();
    }
    if (const Framework::CoinWallet* after = Framework::CoinWallet::Instance())
        record.coins = after->Balance() - coinsBefore;
    return record;
}

} // namespace Content
