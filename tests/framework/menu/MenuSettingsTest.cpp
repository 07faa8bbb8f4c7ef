// The menu settings keep what they last read from the preference store until the store changes: whatever
// changes it (a toggle, a direct write, a deletion, another store opened) must be seen at the next read.

#include "framework/menu/MenuSettings.h"

#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

namespace {

using Engine::Preferences;
using Framework::MenuSettings;

TEST(MenuSettingsTest, EveryChangeOfTheStoreIsSeenAtTheNextRead) {
    struct Change {
        const char* what;
        void (*apply)();
        bool reducedMotion, symbols, vibration; ///< what the settings read after it
    };
    const Change changes[] = {
        {"a fresh store", [] { Preferences::OpenInMemory(); }, false, false, true},
        {"the toggles",
         [] {
             MenuSettings::SetReducedMotion(true);
             MenuSettings::SetVibration(false);
         },
         true, false, false},
        {"a direct write", [] { Preferences::SetInt(MenuSettings::SymbolsOnBallsKey, 1); }, true, true,
         false},
        {"a deleted key", [] { Preferences::DeleteKey(MenuSettings::ReducedMotionKey); }, false, true, false},
        {"everything deleted", [] { Preferences::DeleteAll(); }, false, false, true},
        {"a direct write again", [] { Preferences::SetInt(MenuSettings::VibrationKey, 0); }, false, false,
         false},
        {"another store opened", [] { Preferences::OpenInMemory(); }, false, false, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        for (int read = 0; read < 2; ++read) { // the second read is the kept one
            EXPECT_EQ(MenuSettings::ReducedMotion(), change.reducedMotion);
            EXPECT_EQ(MenuSettings::SymbolsOnBalls(), change.symbols);
            EXPECT_EQ(MenuSettings::Vibration(), change.vibration);
        }
    }
    Preferences::OpenInMemory();
}

} // namespace
