// Releasing a moved drag: the item nearest the centre becomes current, the carousel snaps it exactly to the
// centre with one tick, and the spin moves to it. Ties, and the ring's wrap at 2π.

#include "tests/game/shop/CarouselFixture.h"
#include "tests/support/CaseName.h"

#include <cmath>

namespace Tests {
namespace {

using Engine::Vector3;

struct LineSnapCase {
    const char* name;
    // Negative pixels drag the row to the left and bring higher items to the centre. Items stand 3
    // units apart, so a full step takes 120 px and the choice changes after 60.
    float swipePixels; // 40 px move the row by one unit (0.025 per pixel)
    int expectedCurrent;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// struct. Without it a failing case would print the parameter's raw bytes.
void PrintTo(const LineSnapCase& c, std::ostream* os) {
    *os << c.name;
}

// CarouselTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class LineSnapTest : public CarouselTest, public ::testing::WithParamInterface<LineSnapCase> {};

TEST_P(LineSnapTest, SlidesTheNearestItemToTheCentreWithOneTick) {
    const LineSnapCase& c = GetParam();
    Build({.itemCount = 5, .storedIndex = 2});

    Swipe(c.swipePixels);
    EXPECT_EQ(CurrentIndex(), c.expectedCurrent);
    // The last current item is the one from before the release. It is item 2 in every case, also
    // in BackToTheSame, where the current item is chosen anew without changing.
    EXPECT_EQ(scroller->LastCurrentItem()->ItemSequenceNumber(), 2);
    // The tick belongs to the snap and not to a change of item: BackToTheSame expects one as well.
    EXPECT_EQ(Sounds("tick"), 1);
    EXPECT_FALSE(scroller->IsCurrentItemRotating());

    // The slide takes snapTime (0.3 s, 18 frames); the release frame made the first step.
    Step(8);
    EXPECT_GT(std::fabs(Relative(c.expectedCurrent).x), 0.05f) << "it slides, it does not jump";
    // Together with the release frame this makes 21 frames, past the 18 of the slide, so the row
    // must now stand exactly.
    Step(12);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool centre = i == c.expectedCurrent;
        // Neighbours stay 3 units apart in x, and only the centre item comes forward to z = 2.
        // With item 3 current, item 1 stands at (1 - 3) * 3 = -6.
        ExpectNear(Relative(i),
                   Vector3(static_cast<float>(i - c.expectedCurrent) * 3.0f, 0.0f, centre ? 2.0f : 0.0f),
                   1e-3f);
        ExpectNear(ItemTf(i).LocalScale(), Vector3(centre ? 1.5f : 1.0f), 1e-3f);
    }
    EXPECT_EQ(Sounds("tick"), 1);
    EXPECT_TRUE(scroller->IsCurrentItemRotating()) << "the spin restarts at the end of the snap";
    const float turnBefore = ItemTf(c.expectedCurrent).LocalEulerAngles().y;
    Step(6);
    // The spin turns 30 degrees per second, which is 0.5 per frame at 60 frames per second.
    // Measuring from turnBefore leaves out the frames it has already turned since the snap ended.
    EXPECT_NEAR(ItemTf(c.expectedCurrent).LocalEulerAngles().y - turnBefore, 6 * 0.5f, 0.01f);
    // In BackToTheSame item 2 is current again and spinning, so it has no rest rotation to check.
    if (c.expectedCurrent != 2) {
        SCOPED_TRACE("the old item turned back to its rotation and stays");
        ExpectNear(ItemTf(2).LocalEulerAngles(), Vector3(0.0f), 1e-3f);
    }
}

// Each case works out from the row's shift. At -80 px the row moves by -2 units: item 2 goes to -2
// and item 3 from 3 to 1, so item 3 is nearest. At -40 px item 2 is 1 away and item 3 is 2 away,
// so item 2 stays. At -200 px item 4 goes from 6 to 1.
INSTANTIATE_TEST_SUITE_P(, LineSnapTest,
                         ::testing::Values(LineSnapCase{"LeftToTheNext", -80.0f, 3},
                                           LineSnapCase{"RightToThePrevious", 80.0f, 1},
                                           LineSnapCase{"BackToTheSame", -40.0f, 2},
                                           LineSnapCase{"FarToTheLast", -200.0f, 4}),
                         Tests::CaseName());

TEST_F(CarouselTest, LineTieGoesToTheEarlierItem) {
    Build({.itemCount = 5, .storedIndex = 2});
    // The items are moved directly, without a press or release, so no snap can disturb the tie
    // before the search is called.
    for (const auto& item : scroller->ItemList())
        scroller->MoveAndScale(item->GetTransform(), Vector3(-1.5f, 0.0f, 0.0f));
    // Items 2 and 3 now stand half a space to either side of the centre.
    ASSERT_FLOAT_EQ(Engine::Math::Distance(ItemTf(2).Position(), scroller->centerPoint),
                    Engine::Math::Distance(ItemTf(3).Position(), scroller->centerPoint));
    EXPECT_EQ(scroller->FindItemNearestToCenter(), scroller->ItemList()[2].Get());
}

TEST_F(CarouselTest, CircleTurnsTheRingToTheNearestItem) {
    Build({.itemCount = 5, .storedIndex = 2, .style = ScrollerStyle::Circle});
    const float a = scroller->ItemAngleSpace();

    Press(270.0f);
    // Each move of 20 px turns the ring by a tenth of a step. Moving left raises the angle, from
    // 2.0 to 2.6 steps, and 2.6 rounds to item 3.
    for (int i = 1; i <= 6; ++i)
        MoveTo(270.0f - 20.0f * static_cast<float>(i));
    EXPECT_NEAR(scroller->CurrentAngle(), 2.6f * a, 1e-4f) << "the ring has turned by 0.6 of a step";
    Release();
    EXPECT_EQ(CurrentIndex(), 3);
    EXPECT_EQ(Sounds("tick"), 1);

    Step(15);
    EXPECT_NEAR(scroller->CurrentAngle(), 3.0f * a, 0.01f);
    // The tolerance follows from the one on the angle: 0.01 rad at a distance of 100 is about one
    // unit sideways.
    ExpectNear(Relative(3), Vector3(0.0f, 0.0f, -100.0f), 1.0f);
    EXPECT_GT(ItemTf(3).LocalScale().x, 1.45f);
    EXPECT_NEAR(ItemTf(2).LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(scroller->IsCurrentItemRotating());
    EXPECT_EQ(Sounds("tick"), 1);
}

TEST_F(CarouselTest, CircleWrapsBelowZeroAndSnapsToTwoPiOnTheFirstItem) {
    Build({.itemCount = 4, .storedIndex = 0, .style = ScrollerStyle::Circle});
    const float a = scroller->ItemAngleSpace();
    const float twoPi = 2.0f * Engine::Math::Pi;

    Press(270.0f);
    MoveTo(290.0f); // finger right: the ring turns back past 0
    // The angle is kept within one turn, so 0 - 0.1 steps becomes 3.9 steps with four items. That
    // rounds to 4, one past the last index, and must be taken as item 0.
    EXPECT_NEAR(scroller->CurrentAngle(), twoPi - 0.1f * a, 1e-4f);
    Release();
    EXPECT_EQ(CurrentIndex(), 0) << "rounding to N maps to item 0";

    Step(20);
    // Going on from 3.9 to 4 steps is a tenth of a step. A target of 0 would send the ring back
    // through nearly the whole turn.
    EXPECT_NEAR(scroller->CurrentAngle(), twoPi, 0.01f) << "the snap target is 2π, not 0";
    ExpectNear(Relative(0), Vector3(0.0f, 0.0f, -100.0f), 1.0f);
    EXPECT_EQ(Sounds("tick"), 1);
    EXPECT_TRUE(scroller->IsCurrentItemRotating());
}

struct FastSnapCase {
    const char* name;
    int itemCount;
    float frameDuration;
};
void PrintTo(const FastSnapCase& c, std::ostream* os) {
    *os << c.name;
}

class FastRingSnapTest : public CarouselTest, public ::testing::WithParamInterface<FastSnapCase> {};

// Few items or long frames make one frame's approach longer than the way left to go.
TEST_P(FastRingSnapTest, ARingThatWouldOvershootTwoPiStopsOnItsTarget) {
    // Set before Build, so that the carousel runs with this frame length from its start.
    frameDuration = GetParam().frameDuration;
    Build({.itemCount = GetParam().itemCount, .storedIndex = 0, .style = ScrollerStyle::Circle});
    const float twoPi = 2.0f * Engine::Math::Pi;

    Press(270.0f);
    MoveTo(280.0f); // the ring turns back a little past 0
    // Within half a step below 2π the nearest item is item 0, reached by turning on and not back.
    // The test would prove nothing from another starting place.
    ASSERT_GT(scroller->CurrentAngle(), twoPi - scroller->ItemAngleSpace() * 0.5f);
    Release();
    Step(10);

    EXPECT_NEAR(scroller->CurrentAngle(), twoPi, 0.01f);
    ExpectNear(Relative(0), Vector3(0.0f, 0.0f, -100.0f), 1.0f);
    // The spin restarts only when the snap is over, so this tells a ring at rest from one that
    // still swings around its target.
    EXPECT_TRUE(scroller->IsCurrentItemRotating()) << "the snap has ended";
    EXPECT_EQ(Sounds("tick"), 1);
}

INSTANTIATE_TEST_SUITE_P(, FastRingSnapTest,
                         ::testing::Values(FastSnapCase{"ThreeItemsAt60Fps", 3, Frame},
                                           FastSnapCase{"FiveItemsAt30Fps", 5, 1.0f / 30.0f}),
                         Tests::CaseName());

} // namespace
} // namespace Tests
