// A name written twice in the settings file is a slip the player should hear about: JSON keeps only one of
// the two values (the last), and which one was meant cannot be told.

#include "engine/core/Log.h"
#include "game/settings/GamePlaySettingFile.h"

#include <gtest/gtest.h>

using Engine::LogCapture;
using MainGame::Settings::GamePlaySettingFile;

namespace {

// Passes JSON texts straight to GamePlaySettingFile::Parse and checks two results: the warnings
// logged on the way, compared in order with the expected paths, and the explosiveLimit of the
// setting returned. The log capture has to exist before Parse runs, as the warnings are read from
// it afterwards.
TEST(DuplicateSettingNamesTest, EveryNameGivenTwiceIsWarnedAboutAndTheLastValueIsUsed) {
    // Three occurrences give two warnings, one for each repeat after the first. A path inside an
    // array carries no index, as the curve case shows. Where the text sets no explosiveLimit, 5 is
    // expected, the value the record has by itself.
    const struct {
        const char* what;
        const char* text;
        std::vector<std::string> warned; // the paths named, in order
        int explosiveLimit;
    } cases[] = {
        {"a value",
         R"({"ballSetting": {"explosiveLimit": 3, "explosiveLimit": 4}})",
         {"ballSetting.explosiveLimit"},
         4},
        {"a record",
         R"({"ballSetting": {"explosiveLimit": 3}, "coinSpawnerSetting": {}, "ballSetting": {"explosiveLimit": 6}})",
         {"ballSetting"},
         6},
        {"inside a curve key",
         R"({"ballSetting": {"moveAnimationCurve": [{"time": 0, "value": 0, "value": 1}, [1, 1]]}})",
         {"ballSetting.moveAnimationCurve.value"},
         5},
        {"the same name in two records is no duplicate",
         R"({"ballsSpawnerSetting": {"xBoundary": [-2, 2]}, "coinSpawnerSetting": {"xBoundary": [-1, 1]}})",
         {},
         5},
        {"three times",
         R"({"ballSetting": {"explosiveLimit": 3, "explosiveLimit": 4, "explosiveLimit": 7}})",
         {"ballSetting.explosiveLimit", "ballSetting.explosiveLimit"},
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const auto setting = GamePlaySettingFile::Parse(c.text, "gameplay.json");
        std::vector<std::string> warned;
        // Other warnings are left out of the count, so a text may cause them without failing the
        // case.
        for (const auto& line : log.Warnings())
            if (line.find("appears more than once") != std::string::npos)
                warned.push_back(line);
        // This must be an ASSERT: the loop below indexes both lists with the same i.
        ASSERT_EQ(warned.size(), c.warned.size()) << testing::PrintToString(log.Warnings());
        for (std::size_t i = 0; i < warned.size(); ++i)
            EXPECT_EQ(warned[i], "gameplay.json: " + c.warned[i] +
                                     ": the name appears more than once; the last value is used.");
        EXPECT_EQ(setting->BallSetting().ExplosiveLimit(), c.explosiveLimit);
    }
}

} // namespace
