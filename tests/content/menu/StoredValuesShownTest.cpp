// The title's best score and coins and the settings toggles show what the preference store holds after
// every kind of change to it (a value set, a key deleted, the whole store cleared or a new one opened), in
// the next frame, although the menu reads the store only in frames in which it changed.

#include "engine/prefs/Preferences.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "framework/SoundManager.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuSettings.h"
#include "tests/support/MainSceneFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Preferences;

struct Shown {
    std::string best, coins, sound, symbols;
};

Shown Read(Tests::MainScene& game) {
    const auto& widgets = game.Find<Framework::MenuLayer>()->GetWidgets();
    return {widgets.titleBest ? widgets.titleBest->GetText() : "no best",
            widgets.titleCoins ? widgets.titleCoins->GetText() : "no coins",
            widgets.soundToggle ? widgets.soundToggle->Label() : "no sound toggle",
            widgets.symbolsToggle ? widgets.symbolsToggle->Label() : "no symbols toggle"};
}

TEST(StoredValuesShown, TheMenuFollowsEveryChangeOfThePreferenceStoreInTheNextFrame) {
    const std::string best42 = "Best score <color=#ffd54a>42</color>";
    const std::string best0 = "Best score <color=#ffd54a>0</color>";
    const struct {
        const char* change;
        std::function<void()> apply;
        Shown expected;
    } cases[] = {
        {"values set",
         [] {
             Preferences::SetInt(Framework::ScoreKeeper::BestScoreKey, 42);
             Preferences::SetInt(Framework::CoinWallet::BalanceKey, 17);
             Preferences::SetInt(Framework::SoundManager::SoundOnKey, 0);
             Preferences::SetInt(Framework::MenuSettings::SymbolsOnBallsKey, 1);
         },
         {best42, "17", "Sound effects: Off", "Symbols on balls: On"}},
        {"one key deleted",
         [] { Preferences::DeleteKey(Framework::SoundManager::SoundOnKey); },
         {best42, "17", "Sound effects: On", "Symbols on balls: On"}},
        {"everything deleted",
         [] { Preferences::DeleteAll(); },
         {best0, "0", "Sound effects: On", "Symbols on balls: Off"}},
        {"set again",
         [] { Preferences::SetInt(Framework::CoinWallet::BalanceKey, 5); },
         {best0, "5", "Sound effects: On", "Symbols on balls: Off"}},
        {"a new store opened",
         [] { Preferences::OpenInMemory(); },
         {best0, "0", "Sound effects: On", "Symbols on balls: Off"}},
    };
    Tests::MainScene game;
    game.RunFrames(2);
    for (const auto& c : cases) {
        c.apply();
        game.RunFrames(1);
        const Shown shown = Read(game);
        EXPECT_EQ(shown.best, c.expected.best) << c.change;
        EXPECT_EQ(shown.coins, c.expected.coins) << c.change;
        EXPECT_EQ(shown.sound, c.expected.sound) << c.change;
        EXPECT_EQ(shown.symbols, c.expected.symbols) << c.change;
        game.RunFrames(1); // a frame without a change keeps what it shows
        EXPECT_EQ(Read(game).coins, c.expected.coins) << c.change;
    }
}

} // namespace
