// What a ball shows on its face: its level from its score and the explosion limit (pips, or a number for a
// limit with too many), the warning one merge from the limit, the symbols setting, and a live ball's badge
// following its score and the settings.

#include "game/balls/BallFace.h"

#include "engine/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "framework/menu/MenuSettings.h"
#include "tests/support/GameCoreFixture.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace GameCoreTests;
using Engine::BadgeSymbol;
using MainGame::Balls::BallFace;
using MainGame::Balls::BallFaceState;

TEST(BallFace, TheLevelAndTheWarningFollowTheScoreAndTheLimit) {
    struct Case {
        int limit, score;
        int pipsTotal, pipsFilled, number;
        bool warning;
    };
    const Case cases[] = {
        {5, 1, 4, 1, -1, false},   // a new ball under the default limit
        {5, 3, 4, 3, -1, false},   //
        {5, 4, 4, 4, -1, true},    // any fusion explodes it
        {3, 2, 2, 2, -1, true},    // another limit from the settings file reads right too
        {9, 7, 8, 7, -1, false},   // the most pips that fit
        {9, 8, 8, 8, -1, true},    //
        {10, 4, 0, 0, 4, false},   // beyond them, the score as a number
        {100, 99, 0, 0, 99, true}, //
        {2, 1, 1, 1, -1, true},    // a single pip, already one merge away
        {1, 1, 0, 0, -1, true},    // no level to show: the first fusion explodes it
    };
    for (const Case& c : cases) {
        const Engine::Badge badge = BallFace::Make(
            {MainGame::Balls::BallType::Red, Engine::Color::FromHex(0xF23D32), c.score, c.limit});
        const std::string at = "limit " + std::to_string(c.limit) + ", score " + std::to_string(c.score);
        EXPECT_EQ(badge.pipsTotal, c.pipsTotal) << at;
        EXPECT_EQ(badge.pipsFilled, c.pipsFilled) << at;
        EXPECT_EQ(badge.number, c.number) << at;
        EXPECT_EQ(badge.glow > 0.0f, c.warning) << at;
        EXPECT_EQ(badge.pulseRate > 0.0f, c.warning) << at;
        EXPECT_EQ(badge.symbol, BadgeSymbol::None) << "no symbol unless asked for: " << at;
    }
}

TEST(BallFace, SymbolsDifferPerColourAndMarksContrastWithTheBall) {
    using MainGame::Balls::BallType;
    std::set<BadgeSymbol> seen;
    for (BallType type : {BallType::Red, BallType::Purple, BallType::Yellow, BallType::Green, BallType::Blue,
                          BallType::Grey}) {
        BallFaceState state{type, Engine::Color::FromHex(0x0C68F2)};
        state.symbols = true;
        const BadgeSymbol symbol = BallFace::Make(state).symbol;
        EXPECT_NE(symbol, BadgeSymbol::None);
        EXPECT_TRUE(seen.insert(symbol).second) << "each colour has a symbol of its own";
    }
    // The destroyer always wears its cross and never shows a level.
    const Engine::Badge grey = BallFace::Make({BallType::Grey, Engine::Color::FromHex(0x212020), 4, 5});
    EXPECT_EQ(grey.symbol, BadgeSymbol::Cross);
    EXPECT_EQ(grey.pipsTotal, 0);
    EXPECT_EQ(grey.glow, 0.0f);
    // Dark marks on a yellow ball, white ones on a blue ball.
    const auto yellow = BallFace::Make({BallType::Yellow, Engine::Color::FromHex(0xFDDF0F)}).markColor;
    const auto blue = BallFace::Make({BallType::Blue, Engine::Color::FromHex(0x0C68F2)}).markColor;
    EXPECT_LT(yellow.r + yellow.g + yellow.b, 1.0f);
    EXPECT_GT(blue.r + blue.g + blue.b, 2.5f);
    // With reduced motion the warning glows without pulsing.
    BallFaceState still{BallType::Red, Engine::Color::FromHex(0xF23D32), 4, 5};
    still.reducedMotion = true;
    EXPECT_GT(BallFace::Make(still).glow, 0.0f);
    EXPECT_EQ(BallFace::Make(still).pulseRate, 0.0f);
}

class BallFaceSceneTest : public SceneTest {
protected:
    void TearDown() override {
        Framework::MenuSettings::SetSymbolsOnBalls(false);
        SceneTest::TearDown();
    }
};

TEST_F(BallFaceSceneTest, ALiveBallsBadgeFollowsItsScoreAndTheSymbolsSetting) {
    Engine::Preferences::OpenInMemory();
    auto settings = Settings(R"({"ballSetting": {"explosiveLimit": 4}})");
    Load();
    Ball& ball = SpawnBall(BallType::Blue, {0, 0, 0}, settings->BallSetting(), 1);
    const Engine::MeshRenderer& renderer = *ball.Renderer();
    EXPECT_EQ(renderer.Badge().pipsTotal, 3);
    EXPECT_EQ(renderer.Badge().pipsFilled, 1);
    EXPECT_EQ(renderer.Badge().glow, 0.0f);
    ball.SetCurrentScore(3); // as a fusion raises it
    EXPECT_EQ(renderer.Badge().pipsFilled, 3);
    EXPECT_GT(renderer.Badge().glow, 0.0f);

    Framework::MenuSettings::SetSymbolsOnBalls(true);
    EXPECT_EQ(renderer.Badge().symbol, BallFace::SymbolOf(BallType::Blue))
        << "a ball already in play follows";
    EXPECT_EQ(Engine::Preferences::GetInt(Framework::MenuSettings::SymbolsOnBallsKey, 0), 1) << "saved";
    Framework::MenuSettings::SetSymbolsOnBalls(false);
    EXPECT_EQ(renderer.Badge().symbol, BadgeSymbol::None);
}

} // namespace
