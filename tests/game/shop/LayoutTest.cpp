// Setup of the carousel: where the copies stand in both styles, which item starts at the centre, and what the
// copies are (children of the carousel, on the shop layer, numbered in the manager's order).

#include "tests/game/shop/CarouselFixture.h"
#include "tests/support/CaseName.h"

#include <cmath>

namespace Tests {
namespace {

using Engine::Vector3;

// The carousel stands at (10, -4, 7) and the authored centre is (1, 0.5, -2), which gives the
// world centre (11, -3.5, 5). Item offsets are measured from the local centre instead.
TEST_F(CarouselTest, LineLaysTheRowOutAroundTheStoredItem) {
    Build({.itemCount = 5, .storedIndex = 2, .configure = [](BallSetScroller& s) {
               s.originalScale = Vector3(2.0f);
           }});

    // Fatal on purpose, because the loop indexes five entries.
    ASSERT_EQ(scroller->ItemList().size(), 5u);
    // The authored centre is local; setup turns it into a world position.
    ExpectNear(scroller->centerPoint, Vector3(11.0f, -3.5f, 5.0f));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool centre = i == 2;
        // Neighbours stand 3 apart, so item 0 is at x = -6 and item 4 at x = 6. Only the centred
        // item is moved 2 along z.
        ExpectNear(Relative(i), Vector3(static_cast<float>(i - 2) * 3.0f, 0.0f, centre ? 2.0f : 0.0f));
        // The centred copy is enlarged by half, relative to originalScale: 2 becomes 3, while the
        // others stay at 2.
        ExpectNear(ItemTf(i).LocalScale(), Vector3(centre ? 3.0f : 2.0f));
        EXPECT_EQ(scroller->ItemList()[static_cast<std::size_t>(i)]->ItemSequenceNumber(), i);
        EXPECT_EQ(ItemTf(i).Parent(), &scroller->GetTransform());
        EXPECT_EQ(ItemTf(i).GetGameObject().Layer(), ShopLayer);
        EXPECT_NE(scroller->ItemList()[static_cast<std::size_t>(i)].Get(),
                  templates[static_cast<std::size_t>(i)]->Root().GetComponent<BallSetShopItem>())
            << "the carousel shows copies, never the templates";
    }
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_EQ(scroller->LastCurrentItem(), nullptr);
    EXPECT_TRUE(camera->Orthographic());
}

// An empty `stored` means the key is never written, which lets defaultIndex decide.
struct StartCase {
    const char* name;
    std::optional<int> stored;
    int defaultIndex;
    int expectedCurrent;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartCase.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartingItemTest : public CarouselTest, public ::testing::WithParamInterface<StartCase> {};

// Clamping affects only the item shown. The stored 9 or -3 must still be in the preferences
// afterwards, and a missing key must not be created by falling back to the default.
TEST_P(StartingItemTest, StartsOnTheStoredChoiceClampedIntoTheListWithoutRewritingIt) {
    const StartCase& c = GetParam();
    Build({.itemCount = 5, .storedIndex = c.stored, .defaultItemIndex = c.defaultIndex});

    EXPECT_EQ(CurrentIndex(), c.expectedCurrent);
    ExpectNear(Relative(c.expectedCurrent), Vector3(0.0f, 0.0f, 2.0f));
    if (c.stored) {
        // The fallback -100 equals none of the stored values, so a lost key cannot pass as a kept
        // one.
        EXPECT_EQ(Engine::Preferences::GetInt("TALOVA_CURRENT_ITEM", -100), *c.stored);
    } else {
        EXPECT_FALSE(Engine::Preferences::HasKey("TALOVA_CURRENT_ITEM"));
    }
}

// PastTheEnd has default 0 but expects 4, which tells clamping apart from a fall back to the
// default.
INSTANTIATE_TEST_SUITE_P(, StartingItemTest,
                         ::testing::Values(StartCase{"PastTheEnd", 9, 0, 4}, StartCase{"Negative", -3, 0, 0},
                                           StartCase{"NothingStored", std::nullopt, 3, 3}),
                         Tests::CaseName());

// Four items share the full turn, a quarter each, so stored item 1 gives an angle of one quarter.
// The front is at -z on a ring of radius 100: item 0 lands on -x, item 2 on +x and item 3
// opposite.
TEST_F(CarouselTest, CirclePutsTheItemsOnTheRingWithTheStoredOneInFront) {
    Build({.itemCount = 4, .storedIndex = 1, .style = ScrollerStyle::Circle});

    const float quarter = Engine::Math::Pi / 2.0f;
    EXPECT_FLOAT_EQ(scroller->ItemAngleSpace(), quarter);
    EXPECT_FLOAT_EQ(scroller->CurrentAngle(), quarter);
    ExpectNear(Relative(1), Vector3(0.0f, 0.0f, -100.0f));
    ExpectNear(Relative(0), Vector3(-100.0f, 0.0f, 0.0f));
    ExpectNear(Relative(2), Vector3(100.0f, 0.0f, 0.0f));
    ExpectNear(Relative(3), Vector3(0.0f, 0.0f, 100.0f));
    ExpectNear(ItemTf(1).LocalScale(), Vector3(1.5f));
    ExpectNear(ItemTf(3).LocalScale(), Vector3(1.0f));
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_FALSE(camera->Orthographic());
}

// Build registers only the name ShopItem, so this lookup fails. The count of 1 with two items
// shows that the warning comes once, not per copy.
TEST_F(CarouselTest, AnUndefinedLayerNameIsReportedAndTheCopiesKeepTheirTemplatesLayer) {
    Build({.itemCount = 2, .configure = [](BallSetScroller& s) { s.cameraCulingMaskName = "NoSuchLayer"; }});
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "NoSuchLayer"), 1);
    EXPECT_EQ(ItemTf(0).GetGameObject().Layer(), 0);
    EXPECT_EQ(ItemTf(1).GetGameObject().Layer(), 0);
}

// The error is counted over setup, the swipe and 30 more frames, so it must not repeat per frame.
// The swipe of 100 px is well past the drag threshold.
TEST_F(CarouselTest, AnEmptyShopShowsNothingAndIgnoresInput) {
    Build({.itemCount = 0});
    EXPECT_TRUE(scroller->ItemList().empty());
    EXPECT_EQ(scroller->CurrentItem(), nullptr);
    Swipe(-100.0f);
    Step(30);
    EXPECT_EQ(Sounds("tick"), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no shop items"), 1);
}

} // namespace
} // namespace Tests
