// Drag input through the real pointer, event system and input surface of the board scene: what is passed
// on while a board exists, and what is not before it and after it.

#include "game/balls/Ball.h"
#include "tests/support/BoardFixture.h"

namespace Tests {
namespace {

using MainGame::Input::PlayerInputHandler;

/// The drag events as readable lines, positions rounded to hundredths.
class DragRecorder {
public:
    // Only events raised after construction are recorded, in order of arrival, so tests create the
    // recorder just before the input they want to see.
    explicit DragRecorder(PlayerInputHandler& input) : handler(&input) {
        // The handlers are kept as members because the destructor needs the same ones to
        // unsubscribe; the lambdas write into this object's lines and must not outlive it.
        start = Engine::Handler<Vector3>([this](Vector3 p) { lines.push_back("start " + Text(p)); });
        drag = Engine::Handler<Vector3, Vector3>(
            [this](Vector3 s, Vector3 c) { lines.push_back("drag " + Text(s) + " " + Text(c)); });
        end = Engine::Handler<Vector3, Vector3>(
            [this](Vector3 s, Vector3 e) { lines.push_back("end " + Text(s) + " " + Text(e)); });
        input.OnStartDragging.Add(start);
        input.OnDragging.Add(drag);
        input.OnEndDragging.Add(end);
    }
    ~DragRecorder() {
        // The input is reached through a Ref that can come back null, in which case there is
        // nothing left to unsubscribe from.
        if (auto* input = handler.Get()) {
            input->OnStartDragging.Remove(start);
            input->OnDragging.Remove(drag);
            input->OnEndDragging.Remove(end);
        }
    }
    // The lambdas capture this, so a copied recorder would hold handlers that still write to the
    // original.
    DragRecorder(const DragRecorder&) = delete;
    DragRecorder& operator=(const DragRecorder&) = delete;
    static std::string Text(const Vector3& p) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "(%.2f %.2f %.2f)", Clean(p.x), Clean(p.y), Clean(p.z));
        return buffer;
    }
    std::vector<std::string> lines;

private:
    // Values that would round to zero become a plain 0, since printf would otherwise show -0.003
    // as "-0.00" and break the text comparison.
    static double Clean(float v) { return std::abs(v) < 0.005f ? 0.0 : v; }
    Engine::Ref<PlayerInputHandler> handler;
    Engine::Handler<Vector3> start;
    Engine::Handler<Vector3, Vector3> drag, end;
};

class PlayerInputHandlerTest : public BoardFixture {
protected:
    PlayerInputHandler& Input() { return *parts.board.input; }
};

TEST_F(PlayerInputHandlerTest, NothingIsPassedOnBeforeTheBoardExists) {
    // The scene is loaded but the game is not started, so the drag below reaches the input surface
    // while there is no board.
    Load();
    DragRecorder drags(Input());
    Drag({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, -8.0f});
    EXPECT_TRUE(drags.lines.empty());
    EXPECT_EQ(Input().StartPosition(), Vector3(0.0f));
    EXPECT_FALSE(Input().GameStartFlag());
    EXPECT_TRUE(recorder->shotBalls.empty());
}

TEST_F(PlayerInputHandlerTest, ADragYieldsPointsOfTheBoardsPlaneWhereverThePointerIs) {
    LoadAndStart();
    DragRecorder drags(Input());
    Drag({0.5f, 0.0f, -6.0f}, {0.8f, 0.0f, -7.2f});
    // Outside the walls, and over a ball: the surface is hit, in the board's plane.
    const Vector3 ball = PresentBoardBalls().front()->GetTransform().Position();
    Drag({-3.5f, 0.0f, -2.0f}, {ball.x, 0.0f, ball.z});
    // The ball's place is not a fixed number, so the expected text is made with the recorder's own
    // formatter. Only its x and z are used; y is 0 because the points reported lie in the board's
    // plane.
    const std::string b = DragRecorder::Text({ball.x, 0.0f, ball.z});
    EXPECT_EQ(drags.lines, (std::vector<std::string>{
                               "start (0.50 0.00 -6.00)",
                               "drag (0.50 0.00 -6.00) (0.80 0.00 -7.20)",
                               "end (0.50 0.00 -6.00) (0.80 0.00 -7.20)",
                               "start (-3.50 0.00 -2.00)",
                               "drag (-3.50 0.00 -2.00) " + b,
                               "end (-3.50 0.00 -2.00) " + b,
                           }));
}

TEST_F(PlayerInputHandlerTest, AReleaseAfterTheBoardIsDestroyedFiresNothingAndLeavesTheAidsShown) {
    // Two balls of ammunition: ShootWhenReady spends the first and the direct Shoot call below the
    // second, which brings on "out".
    LoadAndStart(R"({"ballSetting": {"explosiveLimit": 100}, "ballShooterSetting": {"defaultAmmoSize": 2}})");
    ShootWhenReady();
    ASSERT_TRUE(RunUntil([&] { return Shooter().IsShootable(); }, 3.0));
    DragRecorder drags(Input());
    // Hold a drag on the last ball while the shooter is made to run out by a shot of the test's own.
    driver->PressWorld({0.0f, 0.0f, -6.0f});
    Frames(1);
    driver->MoveWorld({0.0f, 0.0f, -7.0f});
    Frames(1);
    // Calling the shooter directly bypasses the pointer, so the drag held since the press is still
    // open afterwards.
    Shooter().Shoot(Vector3(0.0f, 0.0f, -6.0f), Vector3(0.0f, 0.0f, -8.0f));
    ASSERT_EQ(recorder->lines.back(), "out");
    // The release must come after the board is gone, so frames run until its destruction has been
    // recorded, for at most 6 s.
    ASSERT_TRUE(RunUntil([&] { return recorder->Count("board destroyed") == 1; }, 6.0));
    EXPECT_FALSE(Input().GameStartFlag());
    // Counted after the direct shot, so any difference later could come only from the release.
    const std::size_t shots = recorder->shotBalls.size();

    driver->ReleaseWorld({0.0f, 0.0f, -7.0f});
    Frames(1);
    EXPECT_EQ(drags.lines.size(), 2u); // start and drag only
    EXPECT_EQ(recorder->shotBalls.size(), shots);
    EXPECT_TRUE(parts.board.arrow->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(parts.board.line->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(parts.board.circle->GetGameObject().ActiveInHierarchy());
}

TEST_F(PlayerInputHandlerTest, APressMadeBeforeTheBoardIsNotRecorded) {
    Load();
    DragRecorder drags(Input());
    driver->PressWorld({1.0f, 0.0f, -6.0f});
    Frames(1);
    parts.gameManager->StartGame();
    driver->MoveWorld({1.0f, 0.0f, -7.0f});
    Frames(1);
    driver->ReleaseWorld({1.0f, 0.0f, -7.0f});
    Frames(1);
    // Only a press stores the start position. The press came before StartGame and was dropped, yet
    // the move and release after it are still passed on, with the start at its initial zero. A
    // listener therefore cannot count on a start event before a drag or end event.
    EXPECT_EQ(drags.lines, (std::vector<std::string>{"drag (0.00 0.00 0.00) (1.00 0.00 -7.00)",
                                                     "end (0.00 0.00 0.00) (1.00 0.00 -7.00)"}));
}

TEST_F(PlayerInputHandlerTest, ASecondFingerReplacesTheStartForBothFingers) {
    LoadAndStart();
    DragRecorder drags(Input());
    driver->PressWorld({0.0f, 0.0f, -6.0f}, 0);
    Frames(1);
    driver->PressWorld({1.0f, 0.0f, -6.5f}, 1);
    Frames(1);
    driver->MoveWorld({0.0f, 0.0f, -7.0f}, 0);
    driver->ReleaseWorld({0.0f, 0.0f, -7.0f}, 0);
    Frames(1);
    // There is one start position for all pointers. Finger 1 overwrites it with (1, 0, -6.5), so
    // the move of finger 0 to (0, 0, -7) is reported from there and not from its own press at (0,
    // 0, -6).
    EXPECT_EQ(drags.lines, (std::vector<std::string>{
                               "start (0.00 0.00 -6.00)",
                               "start (1.00 0.00 -6.50)",
                               "drag (1.00 0.00 -6.50) (0.00 0.00 -7.00)",
                               "end (1.00 0.00 -6.50) (0.00 0.00 -7.00)",
                           }));
}

TEST_F(PlayerInputHandlerTest, APressIsRecordedWithoutListeners) {
    // A separate application with just a board handler and an input handler: nothing subscribes to
    // the drag events, and OnPointerDown is called by hand without a raycast.
    Engine::Application ownApp;
    PlayerInputHandler* input = nullptr;
    MainGame::Board::BoardStateHandler* board = nullptr;
    ownApp.RegisterScene("Input", [&](Engine::Scene& scene) {
        board = &scene.CreateGameObject("Board").AddComponent<MainGame::Board::BoardStateHandler>();
        input = &scene.CreateGameObject("Surface").AddComponent<PlayerInputHandler>();
        input->boardStateHandler = board;
    });
    ownApp.LoadScene("Input");
    Engine::PointerEventData data;
    data.pointerCurrentRaycast.worldPosition = {2.0f, 0.0f, -3.0f};
    input->OnPointerDown(data);
    EXPECT_EQ(input->StartPosition(), Vector3(0.0f));
    // Raising the event is enough to make the handler accept presses; the same press that was
    // ignored above is now stored.
    board->OnBoardCreated.Raise();
    input->OnPointerDown(data);
    EXPECT_EQ(input->StartPosition(), Vector3(2.0f, 0.0f, -3.0f));
    board->OnBoardDestroyed.Raise();
    // A different point is used so that a press wrongly accepted would show. The old start
    // position also has to survive the board's destruction, as it is not reset.
    data.pointerCurrentRaycast.worldPosition = {5.0f, 0.0f, 5.0f};
    input->OnPointerDown(data);
    EXPECT_EQ(input->StartPosition(), Vector3(2.0f, 0.0f, -3.0f));
}

} // namespace
} // namespace Tests
