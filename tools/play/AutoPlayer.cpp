/*
 * Plays the game by turning what it sees in the scene into pointer events, one small step a frame.
 * BeforeFrame drives it all: it notices a new scene, lets UseMenu go first, then waits, chooses a
 * shot and spreads the drag over three frames. The choice leaves its result in pressPoint and
 * releasePoint, which the later phases read, so they must stay unchanged until the release. Smart
 * planning falls back to the simple choice when it finds no shot.
 */
#include "tools/play/AutoPlayer.h"

#include "engine/core/Scene.h"
#include "framework/menu/MenuLayer.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/board/BallShooter.h"
#include "game/board/BallsSpawner.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h" // GameManager.h refers to it
#include "game/input/PlayerInputHandler.h"
#include "game/settings/GamePlaySetting.h"
#include "game/settings/MainSceneInstaller.h"
#include "tools/play/ShotPlanner.h"

#include <vector>

namespace Tools::Play {

namespace {
// Frames between the shooter becoming ready and the next press, and between press and release.
constexpr int minThinkFrames = 6;
constexpr int maxThinkFrames = 24;
} // namespace

const char* AutoPlayerLevelName(AutoPlayerLevel level) {
    return level == AutoPlayerLevel::Smart ? "smart" : "simple";
}

AutoPlayer::AutoPlayer(Engine::Application& application, std::uint64_t seed, AutoPlayerLevel playerLevel)
    : input(application), random(seed), level(playerLevel) {}

// A wait of zero means none has been drawn, so the next ready frame starts a fresh one. No release
// is sent for a drag that is dropped.
void AutoPlayer::Reset() {
    phase = Phase::Waiting;
    waitFrames = 0;
}

bool AutoPlayer::ChooseShot() {
    if (level == AutoPlayerLevel::Smart) {
        Engine::Scene* scene = Engine::Scene::Current();
        auto* shooter = scene ? scene->FindObjectOfType<MainGame::Board::BallShooter>() : nullptr;
        auto* spawner = scene ? scene->FindObjectOfType<MainGame::Board::BallsSpawner>() : nullptr;
        auto* installer = scene ? scene->FindObjectOfType<MainGame::Settings::MainSceneInstaller>() : nullptr;
        if (shooter && spawner && installer && shooter->CurrentBall()) {
            if (const auto shot =
                    PlanShot(*shooter, *spawner, installer->GamePlaySetting(), scene->Physics())) {
                const Engine::Vector3 from = shooter->CurrentBall()->GetTransform().Position();
                pressPoint = Engine::Vector3(from.x, 0.0f, from.z + 1.5f);
                // The ball flies opposite to the pull, so the release point lies behind the press.
                // For a shot straight along z with a pull of 2 and the ball at z 0, the press is
                // at z 1.5 and the release at z -0.5.
                releasePoint = pressPoint - shot->direction * shot->pull;
                return true;
            }
        }
    }
    return ChooseSimpleShot();
}

bool AutoPlayer::ChooseSimpleShot() {
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene)
        return false;
    auto* shooter = scene->FindObjectOfType<MainGame::Board::BallShooter>();
    auto* spawner = scene->FindObjectOfType<MainGame::Board::BallsSpawner>();
    auto* installer = scene->FindObjectOfType<MainGame::Settings::MainSceneInstaller>();
    if (!shooter || !spawner || !installer || !shooter->CurrentBall())
        return false;
    const MainGame::Balls::Ball& barrel = *shooter->CurrentBall();
    const Engine::Vector3 from = barrel.GetTransform().Position();

    std::vector<const MainGame::Balls::Ball*> sameColour;
    std::vector<const MainGame::Balls::Ball*> any;
    for (const auto& entry : spawner->SpawnedBalls()) {
        const MainGame::Balls::Ball* ball = entry.Get();
        // The loaded ball and the one after it are not targets, even if they are in the spawner's
        // list.
        if (!ball || ball == &barrel || ball == shooter->NextBall())
            continue;
        if (ball->BallMovement() && ball->BallMovement()->IsLeaving())
            continue;
        if (ball->GetTransform().Position().z <= from.z + 0.1f)
            continue; // behind the barrel: out of reach
        any.push_back(ball);
        if (ball->Type() == barrel.Type())
            sameColour.push_back(ball);
    }
    // Used only when no ball can be aimed at: roughly forward, at most 0.4 sideways for each unit
    // ahead. It is drawn even when a target replaces it, so removing or moving the draw changes
    // every later choice for the same seed.
    Engine::Vector3 direction{random.Range(-0.4f, 0.4f), 0.0f, 1.0f};
    const auto& candidates = !sameColour.empty() ? sameColour : any;
    if (!candidates.empty()) {
        const auto pick = static_cast<std::size_t>(random.Next() % candidates.size());
        direction = candidates[pick]->GetTransform().Position() - from;
        // Flattened so that the length below is measured on the board and a difference in height
        // does not shorten the pull.
        direction.y = 0.0f;
    }
    const float length = Engine::Math::Magnitude(direction);
    // Guards the division below. Returning false means no press this frame, and the caller starts
    // another wait.
    if (length < 0.0001f)
        return false;
    direction /= length;
    // Aim a little off now and then, as a person would.
    direction = Engine::Math::AngleAxis(random.Range(-4.0f, 4.0f), Engine::Math::Up) * direction;

    const auto& setting = installer->GamePlaySetting().BallShooterSetting();
    // Stays a fifth above the shortest pull that shoots, so a drag is not too short to count. With
    // a shortest distance of 0.5, pulls run from 0.6 to about 2.6.
    const float minPull = setting.MinShootDistance() * 1.2f;
    const float pull = random.Range(minPull, minPull + 2.0f);
    pressPoint = Engine::Vector3(from.x, 0.0f, from.z + 1.5f);
    releasePoint = pressPoint - direction * pull;
    return true;
}

bool AutoPlayer::UseMenu() {
    Engine::Scene* scene = Engine::Scene::Current();
    const Framework::MenuLayer* menu = scene ? scene->FindObjectOfType<Framework::MenuLayer>() : nullptr;
    const MainGame::Flow::GameManager* manager = MainGame::Flow::GameManager::Instance();
    if (!menu || !manager)
        return false;
    const auto& widgets = menu->GetWidgets();
    const Engine::Button* button = nullptr;
    if (manager->GameState() == MainGame::Flow::GameState::Prepare)
        button = widgets.play.Get();
    else if (manager->GameState() == MainGame::Flow::GameState::GameOver) {
        const Engine::Button* watch = widgets.watchReplay.Get();
        button = watchesReplays && watch && watch->IsActiveAndEnabled() ? watch : widgets.restart.Get();
    }
    // Restart only once the board has been cleared: every cleared ball still adds to the score shown.
    const auto* spawner = scene->FindObjectOfType<MainGame::Board::BallsSpawner>();
    if (!button || !button->IsActiveAndEnabled() ||
        (manager->GameState() == MainGame::Flow::GameState::GameOver && spawner &&
         spawner->IsDestroyingBalls())) {
        // The look starts over whenever the button is not usable, so the full count of frames
        // passes again before a tap.
        menuFrames = 0;
        return false;
    }
    // Tests for equality so that the button is tapped once a look. The counter runs on past the
    // mark, and there is no second tap until it has been set back to zero.
    if (++menuFrames == menuLookFrames)
        input.Tap(button->ScreenCenter());
    return true;
}

namespace {
/// The object a Ref names, looked up in the current scene when the Ref is empty (first use, scene reloaded).
template <class T> T* FindCached(Engine::Ref<T>& ref) {
    // When the scene has no such object the Ref stays empty, and the search is repeated on the
    // next call.
    if (!ref)
        if (Engine::Scene* scene = Engine::Scene::Current())
            ref = Engine::Ref<T>(scene->FindObjectOfType<T>());
    return ref.Get();
}
} // namespace

void AutoPlayer::BeforeFrame() {
    if (const MainGame::Flow::GameManager* manager = MainGame::Flow::GameManager::Instance();
        manager && manager->GetInstanceID() != managerId) {
        // A new load of the scene: whatever drag was under way belonged to the old one.
        managerId = manager->GetInstanceID();
        // The drag and both cached objects belong to the old scene, so they are dropped together,
        // before anything below can use them.
        Reset();
        shooterRef = nullptr;
        surfaceRef = nullptr;
    }
    // Asked only between drags: a drag already begun is finished first, and its release is not
    // lost to a menu.
    if (pressesMenuButtons && phase == Phase::Waiting && UseMenu())
        return;
    auto* shooter = FindCached(shooterRef);
    auto* surface = FindCached(surfaceRef);
    const bool ready = shooter && surface && surface->GameStartFlag() && shooter->IsShootable() &&
                       shooter->CurrentBall() != nullptr;
    switch (phase) {
    case Phase::Waiting:
        if (!ready) {
            // Losing readiness throws away the rest of the wait, so a new one is drawn when the
            // shooter is ready again.
            waitFrames = 0;
            return;
        }
        if (waitFrames == 0)
            waitFrames = random.Range(minThinkFrames, maxThinkFrames + 1);
        // The frame that draws the wait counts as its first: a wait of 6 goes down to 5 at once
        // and lets the shot through on the sixth ready frame in a row.
        if (--waitFrames > 0)
            return;
        // The wait is at zero here, so after a failed choice the next ready frame draws a new one
        // instead of trying again at once.
        if (!ChooseShot())
            return;
        input.PressWorld(pressPoint);
        phase = Phase::Pressed;
        return;
    case Phase::Pressed:
        // From here on readiness is not checked again. The pointer passes through the midpoint for
        // one frame, so the drag is seen as a movement and not a jump.
        input.MoveWorld(Engine::Math::Lerp(pressPoint, releasePoint, 0.5f));
        phase = Phase::Pulling;
        return;
    case Phase::Pulling:
        // The move comes before the release so that the pull has reached its full length when the
        // pointer is let go.
        input.MoveWorld(releasePoint);
        input.ReleaseWorld(releasePoint);
        ++dragsReleased;
        phase = Phase::Waiting;
        return;
    }
}

} // namespace Tools::Play
