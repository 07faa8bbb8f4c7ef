// The current item's spin: its speed, the turn back when a drag starts (timed by the y angle alone, without
// wrapping), and the restart when the shop screen is shown again.

#include "tests/game/shop/CarouselFixture.h"
#include "tests/support/CaseName.h"

#include <cmath>

namespace Tests {
namespace {

using Engine::Vector3;

/// Degrees between a rotation and no rotation.
float AngleFromRest(const Engine::Transform& tf) {
    return Engine::Math::Angle(tf.Rotation() * Engine::Math::Forward, Engine::Math::Forward) +
           Engine::Math::Angle(tf.Rotation() * Engine::Math::Up, Engine::Math::Up);
}

TEST_F(CarouselTest, OnlyTheCurrentItemSpinsAboutItsOwnVerticalAxis) {
    Build({.itemCount = 3, .storedIndex = 1});
    Step(59); // one second, the setup frame included
    EXPECT_NEAR(ItemTf(1).LocalEulerAngles().y, 30.0f, 0.01f);
    ExpectNear(ItemTf(1).Up(), Engine::Math::Up);
    EXPECT_EQ(AngleFromRest(ItemTf(0)), 0.0f);
    EXPECT_EQ(AngleFromRest(ItemTf(2)), 0.0f);
}

struct TurnBackCase {
    const char* name;
    float startY;
};
void PrintTo(const TurnBackCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnBackTest : public CarouselTest, public ::testing::WithParamInterface<TurnBackCase> {};

TEST_P(TurnBackTest, ADragTurnsTheItemBackAtResetSpeedByThePlainNumbers) {
    const float startY = GetParam().startY;
    Build({.itemCount = 3, .storedIndex = 1});
    Press(100.0f);
    ItemTf(1).SetEulerAngles(Vector3(0.0f, startY, 0.0f));
    MoveTo(120.0f); // passes the threshold: the spin stops and the turn back makes its first step

    EXPECT_NEAR(ItemTf(1).LocalEulerAngles().y, startY - 3.0f, 0.01f) << "180 degrees per second, downwards";
    const int frames =
        static_cast<int>(std::ceil(startY / 180.0f * 60.0f - 1e-3f)); // the whole turn, in frames
    Step(frames - 3);
    EXPECT_GT(ItemTf(1).LocalEulerAngles().y, 1.0f) << "not back before the turn's time is up";
    Step(2);
    EXPECT_LT(AngleFromRest(ItemTf(1)), 0.01f);
    Step(10);
    EXPECT_LT(AngleFromRest(ItemTf(1)), 0.01f) << "and it stays there: the spin is stopped";
}

INSTANTIATE_TEST_SUITE_P(, TurnBackTest,
                         ::testing::Values(TurnBackCase{"QuarterTurnInHalfASecond", 90.0f},
                                           TurnBackCase{"AlmostFullTurnGoesTheLongWay", 350.0f}),
                         Tests::CaseName());

TEST_F(CarouselTest, TurnBackWithTheYAngleAlreadyInPlaceEndsAtOnce) {
    Build({.itemCount = 3, .storedIndex = 1});
    scroller->StopRotateCurrentItem(false);
    const Engine::Quaternion tilted = Engine::Math::Euler(20.0f, 0.0f, 0.0f);
    ItemTf(1).SetRotation(tilted);

    scroller->StopRotateCurrentItem(true);
    Step(10);
    EXPECT_FALSE(scroller->IsCurrentItemRotating());
    EXPECT_NEAR(ItemTf(1).LocalEulerAngles().x, 20.0f, 1e-3f) << "x is not carried back when y is in place";
    EXPECT_NEAR(ItemTf(1).LocalEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(CarouselTest, ShowingTheShopAgainRestartsTheSpin) {
    Build({.itemCount = 3, .storedIndex = 1});
    Step(10);
    screen->SetActive(false);
    const float hiddenTurn = ItemTf(1).LocalEulerAngles().y;
    Step(10);
    EXPECT_EQ(ItemTf(1).LocalEulerAngles().y, hiddenTurn) << "a hidden shop does not spin";

    screen->SetActive(true); // the spin's first step runs at once
    Step(10);
    EXPECT_TRUE(scroller->IsCurrentItemRotating());
    EXPECT_NEAR(ItemTf(1).LocalEulerAngles().y, hiddenTurn + 11 * 0.5f, 0.01f);
}

} // namespace
} // namespace Tests
