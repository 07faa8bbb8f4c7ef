/*
 * Plays the game by queuing pointer events, one step per frame. BeforeFrame runs a small state
 * machine: while waiting it may hand the frame to the menu, otherwise it counts down a random
 * pause, lets ChooseShot fill in the press and release points, and presses. The next two frames
 * pull halfway, then fully, and release. All random choices draw from one generator state, so
 * their order is part of what a seed reproduces.
 */
#include "content/play/AutoPlayer.h"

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

#include <vector>

namespace Content {

namespace {
// Frames between the shooter becoming ready and the next press, and between press and release.
constexpr int minThinkFrames = 6;
constexpr int maxThinkFrames = 24;
// Frames a screen of the menu is looked at before its button is tapped.
constexpr int menuLookFrames = 60;
} // namespace

AutoPlayer::AutoPlayer(Engine::Application& application, std::uint64_t seed)
    : input(application), state(seed ^ 0x9e3779b97f4a7c15ULL) {}

// Each call advances the state, so adding, removing or reordering draws changes every later choice
// made from the same seed.
std::uint64_t AutoPlayer::Next() {
    // splitmix64: small, fast and the same everywhere.
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

float AutoPlayer::Uniform(float min, float max) {
    // The shift keeps 24 bits, as many as a float holds exactly, so the unit value runs from 0 to
    // just below 1.
    const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24);
    return min + (max - min) * unit;
}

void AutoPlayer::Reset() {
    phase = Phase::Waiting;
    waitFrames = 0;
}

// Returns false without touching the two points when a needed object or the barrel ball is
// missing; the caller then presses nothing.
bool AutoPlayer::ChooseShot() {
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene)
        return false;
    auto* shooter = scene->FindObjectOfType<MainGame::Board::BallShooter::BallShooter>();
    auto* spawner = scene->FindObjectOfType<MainGame::Board::BallsSpawner>();
    auto* installer = scene->FindObjectOfType<MainGame::Setting::MainSceneInstaller>();
    if (!shooter || !spawner || !installer || !shooter->CurrentBall())
        return false;
    const MainGame::Balls::Ball& barrel = *shooter->CurrentBall();
    const Engine::Vector3 from = barrel.GetTransform().Position();

    std::vector<const MainGame::Balls::Ball*> sameColour;
    std::vector<const MainGame::Balls::Ball*> any;
    for (const auto& entry : spawner->SpawnedBalls()) {
        const MainGame::Balls::Ball* ball = entry.Get();
        // Neither the ball about to be shot nor the one waiting after it counts as a target.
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
    // Used when no ball is in reach: roughly straight ahead, up to about 22 degrees to either
    // side. It is drawn even when a target replaces it.
    Engine::Vector3 direction{Uniform(-0.4f, 0.4f), 0.0f, 1.0f};
    const auto& candidates = !sameColour.empty() ? sameColour : any;
    if (!candidates.empty()) {
        const auto pick = static_cast<std::size_t>(Next() % candidates.size());
        direction = candidates[pick]->GetTransform().Position() - from;
        // Flattened so that the drag stays in the board's plane whatever the heights of the two
        // balls.
        direction.y = 0.0f;
    }
    const float length = Engine::Math::Magnitude(direction);
    if (length < 0.0001f)
        return false;
    direction /= length;
    // Aim a little off now and then, as a person would.
    direction = Engine::Math::AngleAxis(Uniform(-4.0f, 4.0f), Engine::Math::Up) * direction;

    const auto& setting = installer->GamePlaySetting().BallShooterSetting();
    // Keeps the shortest pull 20 percent above the minimum shoot distance. With a minimum of 0.5,
    // pulls run from 0.6 to 2.6.
    const float minPull = setting.MinShootDistance() * 1.2f;
    const float pull = Uniform(minPull, minPull + 2.0f);
    pressPoint = Engine::Vector3(from.x, 0.0f, from.z + 1.5f);
    // The pull goes opposite to the shot. With the barrel at z = -4, a target straight ahead and a
    // pull of 1, the press is at z = -2.5 and the release at z = -3.5.
    releasePoint = pressPoint - direction * pull;
    return true;
}

bool AutoPlayer::UseMenu() {
    Engine::Scene* scene = Engine::Scene::Current();
    const Framework::MenuLayer* menu = scene ? scene->FindObjectOfType<Framework::MenuLayer>() : nullptr;
    const GameManager* manager = GameManager::Instance();
    if (!menu || !manager)
        return false;
    const auto& widgets = menu->GetWidgets();
    const Engine::Button* button = nullptr;
    if (manager->GameState() == GameState::Prepare)
        button = widgets.play.Get();
    else if (manager->GameState() == GameState::GameOver)
        button = widgets.restart.Get();
    // In other states, or while the button is hidden, the look starts over and the frame is left
    // to normal play.
    if (!button || !button->IsActiveAndEnabled()) {
        menuFrames = 0;
        return false;
    }
    // Testing for equality gives one tap, on the 60th frame in a row. The count then runs on, so
    // no second tap follows until the button has gone away and reset it.
    if (++menuFrames == menuLookFrames)
        input.Tap(button->ScreenCenter());
    return true;
}

namespace {
/// The object a Ref names, looked up in the current scene when the Ref is empty (first use, scene reloaded).
template <class T> T* FindCached(Engine::Ref<T>& ref) {
    // While nothing is found the search repeats on each call; once found, the reference is reused.
    if (!ref)
        if (Engine::Scene* scene = Engine::Scene::Current())
            ref = Engine::Ref<T>(scene->FindObjectOfType<T>());
    return ref.Get();
}
} // namespace

void AutoPlayer::BeforeFrame() {
    // The menu is consulted only between drags, so a drag that has begun still gets its release.
    if (pressesMenuButtons && phase == Phase::Waiting && UseMenu())
        return;
    auto* shooter = FindCached(shooterRef);
    auto* surface = FindCached(surfaceRef);
    const bool ready = shooter && surface && surface->GameStartFlag() && shooter->IsShootable() &&
                       shooter->CurrentBall() != nullptr;
    switch (phase) {
    case Phase::Waiting:
        // Losing readiness discards the countdown, and a new pause is drawn when the shooter is
        // ready again.
        if (!ready) {
            waitFrames = 0;
            return;
        }
        if (waitFrames == 0)
            waitFrames = minThinkFrames + static_cast<int>(Next() % (maxThinkFrames - minThinkFrames + 1));
        // The frame that draws the pause also counts: a draw of 6 presses on the sixth ready
        // frame.
        if (--waitFrames > 0)
            return;
        // The countdown is at zero here, so a failed choice leads to a fresh pause, not to a retry
        // on the next frame.
        if (!ChooseShot())
            return;
        input.PressWorld(pressPoint);
        phase = Phase::Pressed;
        return;
    // From here on readiness is no longer checked, and the drag runs to its end.
    case Phase::Pressed:
        input.MoveWorld(Engine::Math::Lerp(pressPoint, releasePoint, 0.5f));
        phase = Phase::Pulling;
        return;
    case Phase::Pulling:
        // Moves to the final point first, so that the release happens where the pull ended.
        input.MoveWorld(releasePoint);
        input.ReleaseWorld(releasePoint);
        ++dragsReleased;
        phase = Phase::Waiting;
        return;
    }
}

} // namespace Content
