// What stands in the screen's top corners, read from the widgets of the real main scene: the coin balance
// is in one place on the title, in the shop and in a game, and a watched replay's badge covers nothing on
// any screen of the game it shows.

#include "content/menu/ReplayBadge.h"
#include "engine/ui/Image.h"
#include "framework/menu/MenuLayer.h"
#include "game/feedback/CoinCounterDisplay.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::Widget;

/// The coin icon beside a balance text: the coin image under the same parent.
const Engine::Image* CoinBeside(const Engine::Text& figure) {
    for (const Engine::Image* image : Engine::Scene::Current()->FindObjectsOfType<Engine::Image>())
        if (image->Shape() == Engine::ImageShape::Coin &&
            image->GetTransform().Parent() == figure.GetTransform().Parent())
            return image;
    return nullptr;
}

bool Overlap(const Widget& a, const Widget& b) {
    const Vector2 d = glm::abs(a.ScreenCenter() - b.ScreenCenter());
    const Vector2 reach = a.ScreenHalfSize() + b.ScreenHalfSize();
    return d.x < reach.x && d.y < reach.y;
}

/// Every widget on screen that `badge` covers, by name; a dim over the whole screen does not count.
std::vector<std::string> Covered(const Widget& badge) {
    std::vector<std::string> names;
    for (const Widget* widget : Widget::All())
        if (widget != &badge && widget->Size().x < 540.0f && Overlap(badge, *widget))
            names.push_back(widget->GetGameObject().Name());
    return names;
}

TEST(ScreenCorners, TheCoinBalanceStandsInOnePlaceOnTheTitleInTheShopAndInAGame) {
    Tests::MainScene game;
    auto& menu = *game.Find<Framework::MenuLayer>();
    const auto place = [](const Engine::Text* figure) {
        EXPECT_TRUE(figure && figure->IsActiveAndEnabled());
        const Engine::Image* icon = figure ? CoinBeside(*figure) : nullptr;
        EXPECT_TRUE(icon && icon->IsActiveAndEnabled());
        return std::vector<Vector2>{figure ? figure->ScreenCenter() : Vector2(0.0f),
                                    icon ? icon->ScreenCenter() : Vector2(0.0f)};
    };
    const auto title = place(menu.GetWidgets().titleCoins.Get());
    menu.OpenShop();
    game.RunFrames(1);
    const auto shop = place(menu.GetWidgets().shopCoins.Get());
    menu.CloseShop();
    game.StartGame();
    game.RunFrames(1);
    const auto* counter = game.Find<MainGame::Feedback::CoinCounterDisplay>();
    ASSERT_NE(counter, nullptr);
    const auto inGame = place(counter->counterText.Get());
    EXPECT_EQ(shop, title);
    EXPECT_EQ(inGame, title);
    // On the left, where the pause button is not.
    EXPECT_LT(title[1].x, 270.0f);
}

TEST(ScreenCorners, AReplaysBadgeCoversNothingOnAnyScreen) {
    Tests::MainScene game;
    const Engine::Text& badge = Content::AddReplayBadge(*Engine::Scene::Current());
    game.RunFrames(1);
    ASSERT_TRUE(badge.IsActiveAndEnabled());
    EXPECT_FALSE(badge.RaycastTarget()) << "the recorded taps reach what is under it";
    EXPECT_EQ(Covered(badge), std::vector<std::string>{}) << "on the title";

    game.StartGame();
    ASSERT_TRUE(game.ShootWhenReady());
    game.RunSeconds(1.0);
    EXPECT_EQ(Covered(badge), std::vector<std::string>{}) << "in a game";

    MainGame::Flow::GameManager::Instance()->GameOver();
    ASSERT_TRUE(game.RunUntil(
        [] {
            return Engine::Scene::Current()->FindObjectOfType<Framework::MenuLayer>()->Phase() ==
                   Framework::MenuPhase::Over;
        },
        10.0));
    EXPECT_EQ(Covered(badge), std::vector<std::string>{}) << "on the game-over screen";
}

} // namespace
