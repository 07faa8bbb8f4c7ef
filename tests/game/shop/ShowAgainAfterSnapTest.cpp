// The shop hidden while the carousel snaps, then shown again: the snap task ended with the screen, and the
// current item stands in place at the centre again, the others in their places around it.

#include "tests/game/shop/CarouselFixture.h"
#include "tests/support/ScrollerStyleName.h"

#include <cmath>

namespace Tests {
namespace {

using Engine::Vector3;

class ShowAgainAfterSnap : public CarouselTest, public ::testing::WithParamInterface<ScrollerStyle> {};

TEST_P(ShowAgainAfterSnap, PutsTheCurrentItemInPlace) {
    const ScrollerStyle style = GetParam();
    Build({.itemCount = 5, .storedIndex = 2, .style = style});
    // Far enough for item 3: two thirds of a step in the row, 0.6 of a step on the ring.
    Swipe(style == ScrollerStyle::Line ? -80.0f : -120.0f);
    ASSERT_EQ(CurrentIndex(), 3);
    Step(style == ScrollerStyle::Line ? 3 : 0); // mid-snap (the ring closes in fast)
    ASSERT_GT(std::fabs(style == ScrollerStyle::Line
                            ? Relative(3).x
                            : scroller->CurrentAngle() - 3.0f * scroller->ItemAngleSpace()),
              0.01f)
        << "still on its way";
    screen->SetActive(false);
    Step(30);
    screen->SetActive(true);
    Step(1);

    EXPECT_EQ(CurrentIndex(), 3);
    if (style == ScrollerStyle::Circle) {
        EXPECT_NEAR(scroller->CurrentAngle(), 3.0f * scroller->ItemAngleSpace(), 1e-4f);
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool centre = i == 3;
        if (style == ScrollerStyle::Line)
            ExpectNear(Relative(i), Vector3(static_cast<float>(i - 3) * 3.0f, 0.0f, centre ? 2.0f : 0.0f),
                       1e-3f);
        ExpectNear(ItemTf(i).LocalScale(), Vector3(centre ? 1.5f : 1.0f), 1e-3f);
    }
    if (style == ScrollerStyle::Circle) {
        ExpectNear(Relative(3), Vector3(0.0f, 0.0f, -100.0f), 1e-2f);
    }
    EXPECT_TRUE(scroller->IsCurrentItemRotating()) << "the current item spins again";
}

INSTANTIATE_TEST_SUITE_P(, ShowAgainAfterSnap, ::testing::Values(ScrollerStyle::Line, ScrollerStyle::Circle),
                         Tests::ScrollerStyleName);

} // namespace
} // namespace Tests
