#pragma once
// AutoPlayer: a simple player for headless runs and demos. It watches the main scene between frames and, when
// the shooter is ready, drags on the input surface through the input driver, exactly as a finger would: a
// press in front of the shooter, a pull back away from a ball on the board (preferring one of the barrel
// ball's colour), and a release a few frames later.
//
// Its choices come from its own generator, seeded at construction, so a seed gives the same games on every
// run without drawing from the game's random source.
//
// With SetPressesMenuButtons(true) it also taps the menu's play button on the title screen and its restart
// button on the game-over screen, after a moment's look at each, as a person would (the windowed demo).
// Headless sessions start and restart games themselves and leave it off.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputDriver.h"
#include "game/board/BallShooter.h"
#include "game/input/PlayerInputHandler.h"

#include <cstdint>

namespace Content {

class AutoPlayer {
public:
    AutoPlayer(Engine::Application& application, std::uint64_t seed);

    /// Looks at the scene and queues this frame's pointer events. Call once before every frame.
    void BeforeFrame();
    /// Drops a drag in progress (after a scene reload).
    void Reset();

    int DragsReleased() const { return dragsReleased; }
    void SetPressesMenuButtons(bool value) { pressesMenuButtons = value; }

private:
    enum class Phase { Waiting, Pressed, Pulling };
    bool ChooseShot();
    /// Taps a menu button when one is due; true when the menu is in charge this frame.
    bool UseMenu();
    std::uint64_t Next();
    float Uniform(float min, float max);

    Engine::InputDriver input;
    std::uint64_t state;
    Phase phase = Phase::Waiting;
    int waitFrames = 0;
    int dragsReleased = 0;
    bool pressesMenuButtons = false;
    int menuFrames = 0;
    Engine::Vector3 pressPoint{0.0f};
    Engine::Vector3 releasePoint{0.0f};
    // Found once per scene: looking them up every frame cost more than the frame's game logic.
    Engine::Ref<MainGame::Board::BallShooter::BallShooter> shooterRef;
    Engine::Ref<MainGame::Player::PlayerInputHandler> surfaceRef;
};

} // namespace Content
