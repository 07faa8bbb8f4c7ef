// The shop's texts and buttons for the current item, unlocking with coins and selecting the ball set that
// the next board uses.

#include "tests/game/shop/CarouselFixture.h"
#include "tests/support/CaseName.h"

namespace Tests {
namespace {

// `owned` says whether a 1 is stored under the item's name beforehand. The four flags at the end
// are the expected visibility, with `price` covering both the text and its icon.
struct ButtonCase {
    const char* name;
    Offer offer;
    bool owned;
    int balance;
    bool select, unlock, lock, price;
};
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonStateTest : public CarouselTest, public ::testing::WithParamInterface<ButtonCase> {};

// Item 1 is the stored choice and so the current one; it takes the case's offer. Item 0 is free,
// and item 2 lies beyond the offers list and gets the fixture's free default.
TEST_P(ButtonStateTest, ShowsTheButtonAndPriceThatFitTheCurrentItem) {
    const ButtonCase& c = GetParam();
    // Must come before Build, whose last step already runs the first refresh of the buttons.
    if (c.owned)
        Engine::Preferences::SetInt(ItemName(1), 1);
    Build({.itemCount = 3, .storedIndex = 1, .balance = c.balance, .offers = {{0, true}, c.offer}});

    EXPECT_EQ(totalCoins->GetText(), std::to_string(c.balance));
    EXPECT_EQ(Shown(selectButton), c.select);
    EXPECT_EQ(Shown(unlockButton), c.unlock);
    EXPECT_EQ(Shown(lockButton), c.lock);
    EXPECT_EQ(Shown(priceText), c.price);
    EXPECT_EQ(Shown(priceImg), c.price);
    if (c.price) {
        EXPECT_EQ(priceText->GetText(), std::to_string(c.offer.price));
    }
}

// Ownership outranks the balance: the bought item shows select with no coins at all. The last two
// cases differ by one coin, 99 against 100, and fix the comparison as "at least the price".
INSTANTIATE_TEST_SUITE_P(
    , ButtonStateTest,
    ::testing::Values(ButtonCase{"Free", {0, true}, false, 0, true, false, false, false},
                      ButtonCase{"BoughtStillShowsItsPrice", {100, false}, true, 0, true, false, false, true},
                      ButtonCase{"OneCoinShort", {100, false}, false, 99, false, false, true, true},
                      ButtonCase{"JustAffordable", {100, false}, false, 100, false, true, false, true}),
    Tests::CaseName());

// 40 + 60 reaches the price of 100 exactly. Nothing is dragged or clicked, so the change of
// buttons has to come from the frame that follows Add.
TEST_F(CarouselTest, ButtonsFollowTheBalanceUntilTheFirstCompletedDrag) {
    Build({.itemCount = 3, .storedIndex = 1, .balance = 40, .offers = {{0, true}, {100, false}}});
    ASSERT_TRUE(Shown(lockButton));
    wallet->Add(60);
    Step();
    EXPECT_EQ(totalCoins->GetText(), "100");
    EXPECT_TRUE(Shown(unlockButton));
    EXPECT_FALSE(Shown(lockButton));
}

// 150 - 100 leaves 50. The buttons are checked straight after the click, before another frame, so
// unlocking has to refresh them itself; the coin text is read one frame later.
TEST_F(CarouselTest, UnlockPaysOnceShowsSelectAndPlaysTheUnlockSound) {
    Build({.itemCount = 3, .storedIndex = 1, .balance = 150, .offers = {{0, true}, {100, false}}});
    ASSERT_TRUE(Shown(unlockButton));

    unlockButton->Click();
    EXPECT_EQ(wallet->Balance(), 50);
    EXPECT_EQ(Engine::Preferences::GetInt(ItemName(1)), 1);
    EXPECT_TRUE(Shown(selectButton));
    EXPECT_FALSE(Shown(unlockButton));
    EXPECT_EQ(Sounds("unlock"), 1);
    Step();
    EXPECT_TRUE(Shown(priceText)) << "a bought item still shows its price";
    EXPECT_EQ(totalCoins->GetText(), "50");

    // Called on the panel because the unlock button is hidden by now.
    panel->UnlockItem(); // already unlocked: nothing charged, the sound plays again
    EXPECT_EQ(wallet->Balance(), 50);
    EXPECT_EQ(Sounds("unlock"), 2);
}

// The unlock button is not showing at 99 coins, so the panel is called directly and has to refuse
// by itself. HasKey shows that not even a 0 is written for the item.
TEST_F(CarouselTest, UnlockThatTheBalanceCannotPayChangesNothing) {
    Build({.itemCount = 3, .storedIndex = 1, .balance = 99, .offers = {{0, true}, {100, false}}});
    panel->UnlockItem();
    Step();
    EXPECT_EQ(wallet->Balance(), 99);
    EXPECT_FALSE(Engine::Preferences::HasKey(ItemName(1)));
    EXPECT_EQ(Sounds("unlock"), 0);
    EXPECT_TRUE(Shown(lockButton));
    EXPECT_FALSE(Shown(selectButton));
}

// Item 3 is stored as bought before Build, so select is available although the balance is 0. With
// items 3 units apart, the nine units of the swipe bring item 3 to the centre in place of item 0.
TEST_F(CarouselTest, SelectStoresTheCentredItemAsTheBallSetOfTheNextBoard) {
    Engine::Preferences::SetInt(ItemName(3), 1);
    Build({.itemCount = 5, .offers = {{0, true}, {10, false}, {20, false}, {30, false}, {40, false}}});
    ASSERT_EQ(CurrentIndex(), 0);

    Swipe(-360.0f); // nine units: item 3 comes to the centre
    Step(25);
    ASSERT_EQ(CurrentIndex(), 3);
    EXPECT_TRUE(Shown(selectButton));
    // Nothing is stored yet, so the manager still answers with the default item 0.
    EXPECT_EQ(manager->GetCurrentPurchaseObject(), sets[0].get()) << "moving the carousel chooses nothing";

    selectButton->Click();
    EXPECT_EQ(Engine::Preferences::GetInt("TALOVA_CURRENT_ITEM"), 3);
    EXPECT_EQ(manager->GetCurrentPurchaseObject(), sets[3].get());
    EXPECT_EQ(Sounds("unlock"), 0);
}

} // namespace
} // namespace Tests
