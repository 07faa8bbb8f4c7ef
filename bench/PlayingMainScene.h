#pragma once
// PlayingMainScene: the game's main scene, headless, while a game is being played on the scripted board of
// ScriptedBoard.h, for the benchmarks of whole game frames. The balls are the game's own, made from the
// chosen ball set's templates as the spawner makes them, on a board whose walls are moved to the scripted
// board's place, so a frame compares with a bare Bullet step (BareBulletBoard). They obey the game's rules:
// same colours fuse, balls grow and explode.

#include "bench/ScriptedBoard.h"
#include "engine/app/Application.h"

#include <cstddef>
#include <vector>

namespace MainGame::Balls {
class Ball;
class BallSet;
} // namespace MainGame::Balls
namespace MainGame::Board {
class BallShooter;
}
namespace MainGame::Settings {
class MainSceneInstaller;
}

namespace Bench {

class PlayingMainScene {
public:
    /// Loads the main scene and starts a game with `balls` balls to lay out (see Reset).
    explicit PlayingMainScene(int balls);

    /// The scene has what a layout needs: a shooter, an installer, a ball set and the balls' holder.
    bool Ready() const { return shooter && installer && ballSet && holder; }
    /// Lays out the balls with reset `reset`'s motion. As the physics benchmarks put their bodies back, a
    /// ball still as it was made (not grown, fused, leaving or held) is put back on its spot; the others are
    /// replaced by new ones from the templates. The shooter's own balls stay.
    void Reset(int reset);
    /// One frame of `step` seconds.
    void Frame() { app.RunFrame(step); }
    /// The scene's objects, live or ended this frame.
    std::size_t ObjectCount() const;

private:
    static bool AsMade(const MainGame::Balls::Ball& ball);

    Engine::Application app;
    int count;
    Board board;
    std::vector<Engine::Vector3> velocities;
    MainGame::Board::BallShooter* shooter = nullptr;
    MainGame::Settings::MainSceneInstaller* installer = nullptr;
    const MainGame::Balls::BallSet* ballSet = nullptr;
    Engine::Transform* holder = nullptr;
};

} // namespace Bench
