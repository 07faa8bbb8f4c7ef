// The aiming aids of the board scene, driven by the drag events: the arrow's poses, the force line's
// length and the touch circle's place.

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/BoardFixture.h"

namespace Tests {
namespace {

// Raises the drag events directly on the board's input handler and reads the arrow, the force line
// and the touch circle back straight after each event, mostly without running a frame. A drag goes
// start, dragging, end: the start shows an aid in its initial state, dragging updates it and the
// end hides it. The fixture loads the shipped settings before each test, and a test that needs
// other limits loads the scene again.
class AimingAidsTest : public BoardFixture {
protected:
    void SetUp() override { LoadAndStart(); }
    MainGame::Input::PlayerInputHandler& Input() { return *parts.board.input; }
    Engine::Transform& Arrow() { return *parts.board.arrow; }
    // Like the accessors above, this reads parts.board on each call, so a test that loads the
    // scene a second time keeps no reference from the first.
    Engine::Transform& Line() { return *parts.board.line; }
    /// The world direction the arrow picture points to (its local +y).
    Vector3 ArrowPointing() { return Arrow().Rotation() * Engine::Math::Up; }
    Engine::Color ArrowTint() { return parts.board.aimArrow->arrowImage->GetMaterial().color; }
};

void ExpectSameRotation(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    // A quaternion and its negative describe the same rotation, so the dot product of two equal
    // rotations can be 1 or -1; hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST_F(AimingAidsTest, TheArrowPointsWhereTheBallWillFly) {
    const Vector3 start{0.0f, 0.0f, -6.0f};
    struct Case {
        const char* what;
        Vector3 current;
        Vector3 euler; // the arrow's world pose
        Vector3 pointing;
        bool sideways;
    };
    const float d = std::sqrt(0.5f);
    // The arrow points against the pull: from z -6 to (2, 0, -8) the pull is (2, 0, -2), so the
    // arrow points along (-d, 0, d). Once the finger is ahead of the press, only the side counts,
    // and a pull with no sideways part takes the same pose as one to the right. A level pull is
    // still normal aiming. The table must end on a sideways case, as the checks after the loop
    // rely on the flag it leaves set.
    const Case cases[] = {
        {"pull straight back", {0.0f, 0.0f, -8.0f}, {90.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, false},
        {"pull back and right", {2.0f, 0.0f, -8.0f}, {90.0f, 0.0f, 45.0f}, {-d, 0.0f, d}, false},
        {"pull level to the left", {-2.0f, 0.0f, -6.0f}, {90.0f, 0.0f, -90.0f}, {1.0f, 0.0f, 0.0f}, false},
        {"pull ahead, left of the press",
         {-1.0f, 0.0f, -4.0f},
         {90.0f, 0.0f, -90.0f},
         {1.0f, 0.0f, 0.0f},
         true},
        {"pull ahead, right of the press",
         {1.0f, 0.0f, -4.0f},
         {90.0f, 0.0f, 90.0f},
         {-1.0f, 0.0f, 0.0f},
         true},
        {"straight ahead", {0.0f, 0.0f, -4.0f}, {90.0f, 0.0f, 90.0f}, {-1.0f, 0.0f, 0.0f}, true},
    };
    // Taken before the first drag, as the pose that both the start and the end of a drag must
    // bring back.
    const Engine::Quaternion authored = Arrow().Rotation();
    EXPECT_FALSE(Arrow().GetGameObject().ActiveSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input().OnStartDragging.Raise(start);
        EXPECT_TRUE(Arrow().GetGameObject().ActiveSelf());
        ExpectSameRotation(Arrow().Rotation(), authored);
        Input().OnDragging.Raise(start, c.current);
        ExpectSameRotation(Arrow().Rotation(), Engine::Math::Euler(c.euler));
        const Vector3 pointing = ArrowPointing();
        EXPECT_NEAR(pointing.x, c.pointing.x, 1e-5f);
        EXPECT_NEAR(pointing.y, c.pointing.y, 1e-5f);
        EXPECT_NEAR(pointing.z, c.pointing.z, 1e-5f);
        EXPECT_EQ(parts.board.aimArrow->DisableColorFlag(), c.sideways);
        Input().OnEndDragging.Raise(start, c.current);
        EXPECT_FALSE(Arrow().GetGameObject().ActiveSelf());
        ExpectSameRotation(Arrow().Rotation(), authored);
    }
    // The sideways pose survives the drag; the next aiming pose leaves it and keeps the tint (once the gun
    // is ready: until then the aim path greys the arrow).
    EXPECT_TRUE(parts.board.aimArrow->DisableColorFlag());
    // The drags in the loop were long enough to fire, so the gun needs this time to reload before
    // the tint is read.
    RunSeconds(2.0);
    Input().OnDragging.Raise(start, {0.0f, 0.0f, -7.0f});
    EXPECT_FALSE(parts.board.aimArrow->DisableColorFlag());
    EXPECT_EQ(ArrowTint(), setting->AimArrowSetting().ShootableColor());
}

TEST_F(AimingAidsTest, TheForceLineFollowsTheDragWithinItsLimits) {
    // Shipped: lengths 0.2 to 3; the line is authored 0.02 wide per unit of length.
    const Vector3 start{0.0f, 0.0f, -6.0f};
    const float rate = parts.board.forceLine->ScaleXYRate();
    EXPECT_FLOAT_EQ(rate, 1.0f / Content::BoardBuilder::ForceLineWidth);
    const Vector3 minScale = parts.board.forceLine->MinScale();
    EXPECT_FLOAT_EQ(minScale.y, 0.2f);
    EXPECT_FLOAT_EQ(minScale.x, 0.2f / rate);
    EXPECT_FALSE(Line().GetGameObject().ActiveSelf());

    Input().OnStartDragging.Raise(start);
    EXPECT_EQ(Line().LocalScale(), minScale);
    EXPECT_TRUE(Line().GetGameObject().ActiveInHierarchy());
    struct Case {
        Vector3 current;
        float length;
    };
    // Measured in three dimensions as received, with no correction of z.
    for (const Case c : {Case{{0.0f, 0.0f, -7.0f}, 1.0f}, Case{{0.0f, 0.0f, -4.5f}, 1.5f},
                         Case{{3.0f, 0.0f, -10.0f}, 3.0f}, Case{{0.0f, 0.0f, -6.05f}, 0.2f}}) {
        // A pull to (3, 0, -10) is 5 long and is cut to 3, while one of 0.05 is raised to 0.2. The
        // pull to z -4.5 goes ahead of the press and still counts its full 1.5.
        Input().OnDragging.Raise(start, c.current);
        EXPECT_NEAR(Line().LocalScale().y, c.length, 1e-5f);
        EXPECT_NEAR(Line().LocalScale().x, c.length / rate, 1e-6f);
        EXPECT_FLOAT_EQ(Line().LocalScale().z, minScale.z);
    }
    Input().OnEndDragging.Raise(start, start);
    EXPECT_FALSE(Line().GetGameObject().ActiveSelf());

    // A drag without movement leaves the line at its shortest.
    Input().OnStartDragging.Raise(start);
    Input().OnEndDragging.Raise(start, start);
    EXPECT_EQ(Line().LocalScale(), minScale);
}

TEST_F(AimingAidsTest, WithALowerLimitOfZeroTheLineShrinksToNothing) {
    // Replaces the scene from SetUp. Only the lower limit is overridden, and the pull of 3 below
    // just reaches the shipped upper one.
    LoadAndStart(R"({"forceLineSetting": {"minSizeClamp": 0}})");
    const Vector3 start{0.0f, 0.0f, -6.0f};
    Input().OnStartDragging.Raise(start);
    EXPECT_EQ(Line().LocalScale().y, 0.0f);
    Input().OnDragging.Raise(start, {0.0f, 0.0f, -9.0f});
    EXPECT_FLOAT_EQ(Line().LocalScale().y, 3.0f);
    Input().OnDragging.Raise(start, start);
    EXPECT_EQ(Line().LocalScale().y, 0.0f);
}

TEST_F(AimingAidsTest, TheTouchCircleMarksWhereTheDragBegan) {
    Engine::Image& circle = *parts.board.circle;
    EXPECT_FALSE(circle.GetGameObject().ActiveSelf());
    EXPECT_EQ(circle.GetColor(), parts.board.touchCircle->shootableColor);
    const Vector3 start{1.0f, 0.0f, -6.5f};
    Input().OnStartDragging.Raise(start);
    EXPECT_TRUE(circle.GetGameObject().ActiveSelf());
    // The circle's position is in screen coordinates, so the press point goes through the scene's
    // camera before the two are compared.
    const Vector3 screen = parts.camera->WorldToScreenPoint(start);
    EXPECT_EQ(circle.GetTransform().Position(), screen);
    EXPECT_GT(screen.x, 0.0f);
    EXPECT_GT(screen.y, 0.0f);
    Input().OnDragging.Raise(start, {0.0f, 0.0f, -8.0f});
    // The circle stays at the press point while the finger moves on.
    EXPECT_EQ(circle.GetTransform().Position(), screen);
    EXPECT_EQ(circle.GetColor(), parts.board.touchCircle->shootableColor);
    Input().OnEndDragging.Raise(start, {0.0f, 0.0f, -8.0f});
    EXPECT_FALSE(circle.GetGameObject().ActiveSelf());
}

} // namespace
} // namespace Tests
