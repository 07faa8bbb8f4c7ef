// The aim path of the board scene: it ends where a sphere of the barrel ball's size first touches a wall or
// a ball along the shot's own direction (straight, aside, sideways), its power meter follows the pull and
// takes its own colour at full force, and the path and the arrow are greyed while a release would not fire.

#include "game/board/AimPath.h"

#include "engine/physics/SphereCollider.h"
#include "tests/support/BoardFixture.h"

namespace Tests {
namespace {

class AimPathTest : public BoardFixture {
protected:
    void SetUp() override {
        // One ball on the board (the fewest there can be), moved to a far corner out of every case's way.
        LoadAndStart(R"({"ballsSpawnerSetting": {"minRandomBalls": 1, "maxRandomBalls": 1}})");
        for (const auto& ball : parts.board.spawner->SpawnedBalls())
            ball->GetTransform().SetPosition({2.2f, ball->GetTransform().Position().y, 3.8f});
        ASSERT_TRUE(RunUntil([&] { return Shooter().IsShootable() && Shooter().CurrentBall(); }, 5.0));
    }
    MainGame::Board::AimPath& Path() { return *parts.board.aimPath; }
    MainGame::Input::PlayerInputHandler& Input() { return *parts.board.input; }
    float Radius() { return Shooter().CurrentBall()->Renderer()->WorldBounds().extents.x; }
    /// A drag held at `current` for a frame (the path is worked out once per frame).
    void Aim(const Vector3& start, const Vector3& current) {
        Input().OnStartDragging.Raise(start);
        Input().OnDragging.Raise(start, current);
        Frames(1);
    }
};

TEST_F(AimPathTest, ThePathEndsAtTheFirstWallOrBallInTheShotsWay) {
    using B = Content::BoardBuilder;
    const Vector3 start{0.0f, 0.0f, -6.0f};
    const float r = Radius();
    const Vector3 barrel = Shooter().CurrentBall()->GetTransform().Position();
    struct Case {
        const char* what;
        Vector3 current;
        char axis;   // the coordinate of the end point that the case knows
        float value; // where the ball's centre stops
    };
    const Case cases[] = {
        {"straight up the field to the far wall", {0.0f, 0.0f, -8.0f}, 'z', B::FieldFarZ - r},
        {"a pull ahead fires sideways, to the left wall", {1.0f, 0.0f, -5.0f}, 'x', -B::FieldHalfWidth + r},
        {"and to the right wall", {-1.0f, 0.0f, -5.0f}, 'x', B::FieldHalfWidth - r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Aim(start, c.current);
        ASSERT_TRUE(Path().HasHit());
        const Vector3 end = Path().HitPoint();
        // Within the sweep's own tolerance against a box (a third of the radius).
        EXPECT_NEAR(c.axis == 'z' ? end.z : end.x, c.value, 0.1f);
        const float length = Engine::Math::Distance(barrel, end);
        EXPECT_EQ(Path().ShownDots(), static_cast<int>(std::floor(length / Path().dotSpacing)));
        Input().OnEndDragging.Raise(start, start); // too short to shoot: the gun stays loaded
        EXPECT_EQ(Path().ShownDots(), 0) << "the path goes with the drag";
    }

    // A ball in the way, a little aside: the path stops where the shot ball would touch it.
    const auto* set = parts.board.ballSetManager->GetCurrentPurchaseObjectOrDefault();
    Ball& blocker = Engine::Instantiate(*set->GetBall(MainGame::Balls::BallType::Blue),
                                        Vector3(0.3f, barrel.y, 1.0f), Engine::Math::Identity);
    Frames(1);
    const float rb = blocker.Renderer()->WorldBounds().extents.x;
    Aim(start, {0.0f, 0.0f, -8.0f});
    ASSERT_TRUE(Path().HasHit());
    const float expected = 1.0f - std::sqrt((r + rb) * (r + rb) - 0.3f * 0.3f);
    EXPECT_NEAR(Path().HitPoint().z, expected, 0.08f);
}

TEST_F(AimPathTest, TheMeterFillsWithThePullAndTheAimGreysWhileAReleaseWouldNotFire) {
    const Vector3 start{0.0f, 0.0f, -6.0f};
    const auto& path = Path();
    const Engine::Color arrowOwn = parts.board.aimArrow->arrowImage->GetMaterial().color;
    struct Case {
        const char* what;
        float pull;
        bool ready;
        float power;
    };
    const Case cases[] = {
        {"too short to shoot", 0.2f, false, 0.0f},
        {"a soft pull", 2.0f, true, 0.2f},
        {"the force clamp", 4.0f, true, 1.0f},
        {"beyond it", 6.0f, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Aim(start, start - Vector3(0.0f, 0.0f, c.pull));
        EXPECT_EQ(path.Ready(), c.ready);
        EXPECT_NEAR(path.Power(), c.power, 1e-4f);
        const Engine::Color meter = path.powerMeter->GetMaterial().color;
        const Engine::Color arrow = parts.board.aimArrow->arrowImage->GetMaterial().color;
        const Engine::Color dot = path.pathDots.front()->GetMaterial().color;
        if (!c.ready) {
            EXPECT_EQ(meter, path.disabledColor);
            EXPECT_EQ(arrow, path.disabledColor);
            EXPECT_EQ(dot, path.disabledColor);
        } else {
            EXPECT_EQ(meter == path.fullPowerColor, c.power >= 1.0f);
            EXPECT_EQ(arrow, arrowOwn) << "the arrow keeps its own tint";
            EXPECT_EQ(dot, path.pathColor);
        }
        Input().OnEndDragging.Raise(start, start); // too short: no shot
    }

    // Just after a shot the next ball is still on its way: a full pull is greyed until it is ready.
    Drag(start, start - Vector3(0.0f, 0.0f, 2.0f));
    Aim(start, start - Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_FALSE(path.Ready());
    EXPECT_EQ(parts.board.aimArrow->arrowImage->GetMaterial().color, path.disabledColor);
    ASSERT_TRUE(RunUntil([&] { return Shooter().IsShootable(); }, 5.0));
    Frames(1); // the path looks again every frame of a drag, without the finger moving
    EXPECT_TRUE(path.Ready());
    EXPECT_EQ(parts.board.aimArrow->arrowImage->GetMaterial().color, arrowOwn);
}

TEST_F(AimPathTest, TheArrowStaysGreyWithThePathWhenAShortPullLeavesTheSidewaysPose) {
    // A pull too short to fire, first ahead of the press (the sideways pose), then behind it, then long.
    const Vector3 start{0.0f, 0.0f, -6.0f};
    const auto& path = Path();
    const auto& aimArrow = *parts.board.aimArrow;
    const Engine::Color arrowOwn = aimArrow.arrowImage->GetMaterial().color;
    struct Step {
        const char* what;
        Vector3 current;
        bool sideways;
        bool ready;
    };
    const Step steps[] = {
        {"short, ahead of the press", start + Vector3(0.1f, 0.0f, 0.15f), true, false},
        {"short, back behind it", start + Vector3(0.1f, 0.0f, -0.15f), false, false},
        {"ahead again", start + Vector3(-0.1f, 0.0f, 0.1f), true, false},
        {"long enough, behind", start + Vector3(0.0f, 0.0f, -2.0f), false, true},
        {"short again", start + Vector3(0.0f, 0.0f, -0.1f), false, false},
    };
    Input().OnStartDragging.Raise(start);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Input().OnDragging.Raise(start, s.current);
        EXPECT_EQ(aimArrow.DisableColorFlag(), s.sideways);
        // Right after the drag event the arrow still agrees with the meter, which the last frame tinted.
        EXPECT_EQ(aimArrow.arrowImage->GetMaterial().color == arrowOwn,
                  path.powerMeter->GetMaterial().color != path.disabledColor);
        Frames(1);
        EXPECT_EQ(path.Ready(), s.ready);
        const Engine::Color expected = s.ready ? arrowOwn : path.disabledColor;
        EXPECT_EQ(aimArrow.arrowImage->GetMaterial().color, expected) << "the arrow";
        EXPECT_EQ(path.powerMeter->GetMaterial().color == path.disabledColor, !s.ready) << "the meter";
        if (path.ShownDots() > 0) {
            EXPECT_EQ(path.pathDots.front()->GetMaterial().color == path.disabledColor, !s.ready)
                << "the dots";
        }
    }
    Input().OnEndDragging.Raise(start, start); // too short: no shot
    EXPECT_EQ(aimArrow.arrowImage->GetMaterial().color, arrowOwn) << "its own tint back after the drag";
}

} // namespace
} // namespace Tests
