// Dragging the carousel: slow movement adds up until it passes the threshold, the items follow the finger in
// both styles, a tap changes nothing, and a drag while no scaled time passes moves nothing.

#include "tests/game/shop/CarouselFixture.h"

#include <cmath>

namespace Tests {
namespace {

using Engine::Vector3;

class DragStyleTest : public CarouselTest, public ::testing::WithParamInterface<ScrollerStyle> {};

TEST_P(DragStyleTest, TravelBelowTheThresholdAddsUpAndIsMeasuredOverTheWholeSpan) {
    Build({.itemCount = 5, .storedIndex = 2, .style = GetParam()});
    const auto before = Positions();
    const float angleBefore = scroller->CurrentAngle();

    Press(100.0f);
    MoveTo(104.0f); // 4 px: below the 5 px threshold
    EXPECT_EQ(Positions(), before);
    EXPECT_FALSE(scroller->HasMoved());
    EXPECT_TRUE(scroller->IsCurrentItemRotating());

    MoveTo(108.0f); // 8 px over two frames: speed 8 / (2/60) / 10, applied for one frame
    EXPECT_TRUE(scroller->HasMoved());
    EXPECT_FALSE(scroller->IsCurrentItemRotating()) << "passing the threshold stops the spin";
    const float move = 8.0f / (2.0f * Frame) / 10.0f * 0.25f * Frame; // 0.1 to the right
    if (GetParam() == ScrollerStyle::Line) {
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Positions()[static_cast<std::size_t>(i)].x - before[static_cast<std::size_t>(i)].x,
                        move, 1e-4f);
    } else {
        EXPECT_NEAR(scroller->CurrentAngle(), angleBefore - move * scroller->ItemAngleSpace() / 5.0f, 1e-5f);
        EXPECT_GT(Relative(2).x, 0.0f) << "the front item follows the finger to the right";
    }
}

INSTANTIATE_TEST_SUITE_P(, DragStyleTest, ::testing::Values(ScrollerStyle::Line, ScrollerStyle::Circle),
                         ScrollerStyleName);

TEST_F(CarouselTest, ATapChangesNothingAndPlaysNoSound) {
    Build({.itemCount = 5, .storedIndex = 2});
    const auto before = Positions();

    Press(200.0f);
    MoveTo(203.0f);
    Release();
    input.Tap(Engine::Vector2(300.0f, 500.0f)); // pressed and released within one frame
    Step(30);

    EXPECT_EQ(Positions(), before);
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_EQ(scroller->LastCurrentItem(), nullptr);
    EXPECT_EQ(Sounds("tick"), 0);
    EXPECT_TRUE(scroller->IsCurrentItemRotating());
}

TEST_P(DragStyleTest, WithoutScaledTimeTheDragWaitsAndKeepsTheTravelForLater) {
    Build({.itemCount = 5, .storedIndex = 2, .style = GetParam()});
    const auto before = Positions();
    const float angleBefore = scroller->CurrentAngle();

    Engine::Time::SetTimeScale(0.0f);
    Press(100.0f);
    MoveTo(130.0f);
    MoveTo(150.0f);
    EXPECT_EQ(Positions(), before);
    EXPECT_EQ(scroller->CurrentAngle(), angleBefore);
    EXPECT_FALSE(scroller->HasMoved());

    // Time runs again with the finger held still: the 50 px travelled while paused move the carousel once,
    // by as much as they would have in one frame.
    Engine::Time::SetTimeScale(1.0f);
    Step();
    const float move = 50.0f * 0.025f;
    for (const Vector3& p : Positions())
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    ASSERT_TRUE(std::isfinite(scroller->CurrentAngle()));
    if (GetParam() == ScrollerStyle::Line) {
        EXPECT_NEAR(Positions()[0].x - before[0].x, move, 1e-4f);
    } else {
        EXPECT_NEAR(scroller->CurrentAngle(), angleBefore - move * scroller->ItemAngleSpace() / 5.0f, 1e-5f);
    }
    EXPECT_TRUE(scroller->HasMoved());
}

TEST_F(CarouselTest, AReleaseWhilePausedBeforeAnyMoveDoesNotSnap) {
    Build({.itemCount = 5, .storedIndex = 2});
    const auto before = Positions();
    Engine::Time::SetTimeScale(0.0f);
    Swipe(-200.0f);
    Engine::Time::SetTimeScale(1.0f);
    Step(30);
    EXPECT_EQ(Positions(), before);
    EXPECT_EQ(Sounds("tick"), 0);
    EXPECT_EQ(CurrentIndex(), 2);
}

} // namespace
} // namespace Tests
