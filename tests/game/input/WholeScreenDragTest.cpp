// On a screen of any shape the game fills, a drag may start anywhere, even in the strips above and below the
// board where a 9:16 picture ends on a taller phone: the camera's ray there still meets the drag surface, so
// the aim starts and the release fires. Played in the real main scene through the pointer.

#include "engine/app/Screen.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/balls/Ball.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Vector2;
using Engine::Vector3;

struct DragCase {
    const char* name;
    int width, height; ///< the screen, in pixels
    Vector2 press;     ///< where the finger lands, fractions of the screen from the bottom left
    Vector3 pull;      ///< how far it then moves on the board
};

class WholeScreenDrag : public ::testing::TestWithParam<DragCase> {
protected:
    static Vector3 OnBoard(const Vector2& screen) {
        const Engine::Ray ray = Engine::Camera::Main()->ScreenPointToRay(screen);
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
    static Vector2 ToScreen(const Vector3& world) {
        const Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

TEST_P(WholeScreenDrag, ADragStartingThereAimsAndFires) {
    const DragCase& c = GetParam();
    Tests::MainScene game;
    Engine::Screen::SetSize(c.width, c.height);
    game.StartGame();
    ASSERT_TRUE(
        game.RunUntil([&] { return game.Shooter().IsShootable() && game.Shooter().CurrentBall(); }, 5.0));
    int shots = 0;
    Engine::Handler<MainGame::Balls::Ball&, int> shotHandle([&](MainGame::Balls::Ball&, int) { ++shots; });
    game.Shooter().OnABallWasShot.Add(shotHandle);

    Engine::InputDriver input{game.app};
    const Vector2 press(c.press.x * static_cast<float>(c.width), c.press.y * static_cast<float>(c.height));
    const Vector2 release = ToScreen(OnBoard(press) + c.pull);
    input.Press(press);
    game.RunFrames(1);
    for (int i = 1; i <= 4; ++i) {
        input.Move(press + (release - press) * (static_cast<float>(i) / 4.0f));
        game.RunFrames(1);
    }
    input.Release(release);
    game.RunFrames(2);
    EXPECT_EQ(shots, 1) << "a drag from (" << press.x << ", " << press.y << ")";
    game.Shooter().OnABallWasShot.Remove(shotHandle);
}

// A tall phone (390 x 844 CSS pixels at 2x) had 75-pixel bars above and below its 9:16 picture; a tablet on
// its side shows more at the sides than a 9:16 picture does.
INSTANTIATE_TEST_SUITE_P(
    Screens, WholeScreenDrag,
    ::testing::Values(DragCase{"TallPhoneTopStrip", 780, 1688, {0.3f, 0.97f}, {0.0f, 0.0f, -1.5f}},
                      DragCase{"TallPhoneTopCorner", 780, 1688, {0.02f, 0.99f}, {0.0f, 0.0f, -1.5f}},
                      DragCase{"TallPhoneBottomStrip", 780, 1688, {0.7f, 0.03f}, {-1.5f, 0.0f, 0.0f}},
                      DragCase{"TallPhoneBottomCorner", 780, 1688, {0.98f, 0.01f}, {-1.5f, 0.0f, 0.0f}},
                      DragCase{"TabletOnItsSideFarLeft", 2048, 1536, {0.02f, 0.5f}, {0.0f, 0.0f, -1.5f}},
                      DragCase{"TabletOnItsSideTopRight", 2048, 1536, {0.98f, 0.98f}, {0.0f, 0.0f, -1.5f}}),
    [](const ::testing::TestParamInfo<DragCase>& param) { return std::string(param.param.name); });

} // namespace
