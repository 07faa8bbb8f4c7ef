// "Games played" on the title counts the player's finished games over every run, kept with the best score,
// not only the games of this process.

#include "engine/prefs/Preferences.h"
#include "framework/ScoreKeeper.h"
#include "framework/menu/MenuLayer.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(GamesPlayed, TheTitleShowsTheStoredCountAndAFinishedGameAddsOneToIt) {
    Tests::MainScene game;
    // What earlier runs left in the player's preferences.
    Engine::Preferences::SetInt(Framework::ScoreKeeper::GamesPlayedKey, 7);
    game.RunFrames(1);
    const auto& widgets = game.Find<Framework::MenuLayer>()->GetWidgets();
    ASSERT_TRUE(widgets.gamesPlayed);
    EXPECT_EQ(widgets.gamesPlayed->GetText(), "Games played 7");

    game.StartGame();
    MainGame::Flow::GameManager::Instance()->GameOver();
    game.RunFrames(1);
    EXPECT_EQ(Engine::Preferences::GetInt(Framework::ScoreKeeper::GamesPlayedKey, 0), 8);
    EXPECT_EQ(game.Keeper().GamesPlayed(), 8);
}

} // namespace
