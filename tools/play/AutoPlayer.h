#pragma once
// AutoPlayer: the demo player of headless runs, the report and the windowed demo. It watches the main scene
// between frames and, when the shooter is ready, drags on the input surface through the input driver,
// exactly as a finger would: a press in front of the shooter, a pull back away from where the ball should
// go, and a release a few frames later. A recorded game of it is therefore an ordinary replay.
//
// Two levels: Simple pulls towards a random ball on the board (preferring one of the barrel ball's colour),
// a little off and with a random strength; Smart plays the shot ShotPlanner chooses from the physics.
//
// Its choices come from its own generator, seeded at construction, so a seed gives the same games on every
// run without drawing from the game's random source.
//
// With SetPressesMenuButtons(true) it also taps the menu's play button on the title screen and its restart
// (or watch-replay) button on the game-over screen (once the board has been cleared), after a moment's look
// at each, as a person would.

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/input/InputDriver.h"
#include "game/board/BallShooter.h"
#include "game/input/PlayerInputHandler.h"

#include <cstdint>

namespace Tools::Play {

enum class AutoPlayerLevel { Simple, Smart };

/// "simple" or "smart".
const char* AutoPlayerLevelName(AutoPlayerLevel level);

class AutoPlayer {
public:
    AutoPlayer(Engine::Application& application, std::uint64_t seed,
               AutoPlayerLevel level = AutoPlayerLevel::Simple);

    /// Looks at the scene and queues this frame's pointer events. Call once before every frame.
    void BeforeFrame();
    /// Drops a drag in progress (after a scene reload).
    void Reset();

    int DragsReleased() const { return dragsReleased; }
    void SetPressesMenuButtons(bool value) { pressesMenuButtons = value; }
    /// With the menu's buttons: on the game-over screen, "Watch replay" where it is offered, not "Restart".
    void SetWatchesReplays(bool value) { watchesReplays = value; }
    /// Frames a menu screen is looked at before its button is tapped (60 unless set).
    void SetMenuLookFrames(int frames) { menuLookFrames = frames < 1 ? 1 : frames; }
    AutoPlayerLevel Level() const { return level; }

private:
    enum class Phase { Waiting, Pressed, Pulling };
    bool ChooseShot();
    bool ChooseSimpleShot();
    /// Taps a menu button when one is due; true when the menu is in charge this frame.
    bool UseMenu();

    Engine::InputDriver input;
    Engine::RandomGenerator random;
    AutoPlayerLevel level;
    int managerId = 0; ///< the game manager seen last; a new one means the scene was reloaded
    Phase phase = Phase::Waiting;
    int waitFrames = 0;
    int dragsReleased = 0;
    bool pressesMenuButtons = false;
    bool watchesReplays = false;
    int menuFrames = 0;
    int menuLookFrames = 60;
    Engine::Vector3 pressPoint{0.0f};
    Engine::Vector3 releasePoint{0.0f};
    // Found once per scene: looking them up every frame cost more than the frame's game logic.
    Engine::Ref<MainGame::Board::BallShooter> shooterRef;
    Engine::Ref<MainGame::Input::PlayerInputHandler> surfaceRef;
};

} // namespace Tools::Play
