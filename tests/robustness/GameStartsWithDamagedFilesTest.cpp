// The whole game, not just the readers: with a damaged settings file or a damaged preference file the main
// scene loads and a whole autoplay game is played to its end, and the values that could be read from the
// preference file are still there afterwards (the coins can only have grown, the best score too).

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "tests/support/TempDirectory.h"
#include "tools/play/HeadlessSession.h"

#include <functional>
#include <gtest/gtest.h>

using Tests::TempDirectory;
using Tests::WriteFile;
namespace fs = std::filesystem;

namespace {

// Plays whole games inside the test process through HeadlessSession, without starting the
// executable. The damaged file has to be in place before the session is built, since the options
// only carry its path. The settings test asks that the game finishes and the damage is logged; the
// preference test also reads the file back after the session and compares it with what
// Preferences::Parse could get from the damaged text. Fixed seeds keep the games the same from run
// to run.
TEST(GameStartsWithDamagedFilesTest, AWholeGameIsPlayedWithEveryDamagedSettingsFile) {
    // The cases hold functions instead of texts because two of them are not texts: "missing"
    // creates nothing, and "a directory" puts a directory where the file should be.
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"missing", [](const fs::path&) {}},
        {"empty", [](const fs::path& f) { WriteFile(f, ""); }},
        {"not JSON", [](const fs::path& f) { WriteFile(f, "{\"ballSetting\": {\"explosiveLimit\": 5"); }},
        {"an array at the top", [](const fs::path& f) { WriteFile(f, "[]"); }},
        {"a number beyond any type",
         [](const fs::path& f) { WriteFile(f, R"({"ballSetting": {"moveTime": 1e400}})"); }},
        {"a directory", [](const fs::path& f) { fs::create_directories(f); }},
        {"wrong types and ranges",
         [](const fs::path& f) {
             WriteFile(f, R"({"ballSetting": {"explosiveLimit": "five", "moveTime": -3},
                              "ballShooterSetting": {"barrelPosition": [0, 0, 1e39], "forceMode": "Teleport"},
                              "ballsSpawnerSetting": {"xBoundary": [2, -2], "minRandomBalls": 0},
                              "unknownSetting": {}})");
         }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        const fs::path file = directory / "gameplay.json";
        make(file);
        // Created before the session, so that messages logged while the settings are loaded are
        // counted.
        Engine::LogCapture log;
        Tools::Play::SessionOptions options;
        options.seed = 3;
        options.settingsFile = file;
        Tools::Play::HeadlessSession session(options);
        const auto record = session.PlayGame();
        ASSERT_TRUE(record.has_value()) << "the game is played to its end";
        EXPECT_GT(record->shots, 0);
        // Warnings and errors are added up, as the test does not care which level a kind of damage
        // gets.
        EXPECT_GE(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 1)
            << "the damage is reported";
    }
}

// The lower bounds come from parsing the same damaged text, not from fixed numbers: if 40 coins
// can be read from it, at least 40 must be saved after the game.
TEST(GameStartsWithDamagedFilesTest, AWholeGameIsPlayedOverADamagedPreferenceFileAndKeepsWhatWasRead) {
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{\"COIN_BALANCE\": 40, \"BEST_SCORE\""},
        {"wrong types", R"({"COIN_BALANCE": 40, "BEST_SCORE": 12, "Classic": "yes", "SOUND_ON": 1e400})"},
        {"beyond 32 bits", R"({"COIN_BALANCE": 40, "BEST_SCORE": 12, "TALOVA_CURRENT_ITEM": 99999999999})"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        WriteFile(directory / "preferences.json", text);
        std::map<std::string, int, std::less<>> readable;
        int skipped = 0;
        // The result is ignored on purpose: the text is damaged, and only the entries that came
        // out of it matter.
        Engine::Preferences::Parse(text, readable, skipped);

        Engine::LogCapture log;
        {
            // The inner block ends the session before the checks, so they see the files as it left
            // them.
            Tools::Play::SessionOptions options;
            options.seed = 5;
            options.dataDirectory = directory.Path();
            Tools::Play::HeadlessSession session(options);
            ASSERT_TRUE(session.PlayGame().has_value());
        }
        EXPECT_EQ(directory.FilesStartingWith("preferences.json.damaged-").size(), 1u);
        std::map<std::string, int, std::less<>> saved;
        // The file written after the game must parse as a whole again, unlike the one the session
        // started from.
        ASSERT_TRUE(
            Engine::Preferences::Parse(Tests::ReadFile(directory / "preferences.json"), saved, skipped));
        for (const char* key : {Framework::CoinWallet::BalanceKey, Framework::ScoreKeeper::BestScoreKey})
            if (readable.contains(key)) {
                // Checked first because operator[] would insert a missing key as 0 and hide the
                // loss.
                ASSERT_TRUE(saved.contains(key)) << key;
                EXPECT_GE(saved[key], readable[key]) << key << " is kept and can only grow";
            }
        Engine::Preferences::OpenInMemory();
    }
}

} // namespace
