// A damaged preference file loses at most what changed since the last good save: the previous good save
// is kept beside the file and restored from when the newest is damaged, with a warning that says which;
// values whose intent is plain are read as meant.

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <map>

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Preferences;
using Tests::ReadFile;
using Tests::TempDirectory;
using Tests::WriteFile;
namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, int>;

Values Stored() {
    Values values;
    for (const char* key : {"COIN_BALANCE", "BEST_SCORE", "Classic", "TALOVA_CURRENT_ITEM"})
        if (Preferences::HasKey(key))
            values[key] = Preferences::GetInt(key);
    return values;
}

// Two saves: the first becomes the previous generation, the second the file.
void SaveTwice(const fs::path& file, const Values& first, const Values& second) {
    Preferences::Open(file);
    for (const auto& [key, value] : first)
        Preferences::SetInt(key, value);
    ASSERT_TRUE(Preferences::Save());
    for (const auto& [key, value] : second)
        Preferences::SetInt(key, value);
    ASSERT_TRUE(Preferences::Save());
}

TEST(DamagedSaveRecoveryTest, ADamagedNewestSaveIsReplacedByThePreviousOne) {
    const Values older{{"COIN_BALANCE", 500}, {"BEST_SCORE", 90}, {"Classic", 1}};
    const Values newer{{"COIN_BALANCE", 520}, {"BEST_SCORE", 95}};
    const std::pair<const char*, std::string> damage[] = {
        {"NaN", R"({"BEST_SCORE": 95, "COIN_BALANCE": NaN})"},
        {"a trailing comma", "{\n  \"BEST_SCORE\": 95,\n  \"COIN_BALANCE\": 520,\n}\n"},
        {"truncated", "{\n  \"BEST_SCORE\": 95,\n  \"COIN_BA"},
        {"empty", ""},
        {"zero bytes", std::string(64, '\0')},
        {"not an object", "[520, 95]"},
    };
    for (const auto& [what, text] : damage) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        const fs::path file = directory / "preferences.json";
        SaveTwice(file, older, newer);
        WriteFile(file, text);

        LogCapture log;
        Preferences::Open(file);
        EXPECT_EQ(Stored(), (Values{{"COIN_BALANCE", 500}, {"BEST_SCORE", 90}, {"Classic", 1}}))
            << "the previous good save, not an empty store";
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        const std::string warning = log.Warnings()[0];
        EXPECT_NE(warning.find(file.string() + " is damaged"), std::string::npos) << warning;
        EXPECT_NE(warning.find("previous save " + file.string() + ".previous was restored"),
                  std::string::npos)
            << warning;
        ASSERT_EQ(directory.FilesStartingWith("preferences.json.damaged-").size(), 1u);

        // The game goes on: the next save keeps the restored one as the previous generation.
        Preferences::SetInt("COIN_BALANCE", 501);
        ASSERT_TRUE(Preferences::Save());
        Preferences::Open(file);
        EXPECT_EQ(Preferences::GetInt("COIN_BALANCE"), 501);
    }
    Preferences::OpenInMemory();
}

TEST(DamagedSaveRecoveryTest, NumbersWhoseIntentIsPlainAreReadAsMeant) {
    const std::pair<const char*, int> cases[] = {
        {"1000.0", 1000},
        {"1e3", 1000},
        {"1.0E3", 1000},
        {"-0.0", 0},
        {"2147483647.0", 2147483647},
        {"-2147483648.0", -2147483647 - 1},
        {"1000", 1000},
    };
    for (const auto& [number, expected] : cases) {
        SCOPED_TRACE(number);
        TempDirectory directory;
        const fs::path file = directory / "preferences.json";
        WriteFile(file, std::string(R"({"COIN_BALANCE": )") + number + "}");
        LogCapture log;
        Preferences::Open(file);
        EXPECT_EQ(Preferences::GetInt("COIN_BALANCE", -1), expected);
        EXPECT_TRUE(log.Lines().empty()) << "nothing is damaged";
        EXPECT_TRUE(directory.FilesStartingWith("preferences.json.damaged-").empty());
    }
    Preferences::OpenInMemory();
}

TEST(DamagedSaveRecoveryTest, EntriesThatCannotBeReadComeFromThePreviousSave) {
    // Not plainly an integer: a fraction, beyond 32 bits, text, another type.
    const char* const unreadable[] = {"2.5", "1e10", "-3e9", R"("520")", "true", "[520]", "null"};
    for (const char* value : unreadable) {
        SCOPED_TRACE(value);
        TempDirectory directory;
        const fs::path file = directory / "preferences.json";
        SaveTwice(file, {{"COIN_BALANCE", 500}, {"BEST_SCORE", 90}},
                  {{"COIN_BALANCE", 520}, {"BEST_SCORE", 95}});
        WriteFile(file, std::string(R"({"BEST_SCORE": 95, "COIN_BALANCE": )") + value + "}");
        LogCapture log;
        Preferences::Open(file);
        EXPECT_EQ(Stored(), (Values{{"COIN_BALANCE", 500}, {"BEST_SCORE", 95}}))
            << "what reads from the newest save, the rest from the previous one";
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_NE(log.Warnings()[0].find("restored from the previous save"), std::string::npos)
            << log.Warnings()[0];
    }
    Preferences::OpenInMemory();
}

TEST(DamagedSaveRecoveryTest, ADeletedFileIsAResetNotADamage) {
    TempDirectory directory;
    const fs::path file = directory / "preferences.json";
    SaveTwice(file, {{"COIN_BALANCE", 500}}, {{"COIN_BALANCE", 520}});
    fs::remove(file);
    LogCapture log;
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("COIN_BALANCE")) << "the player's reset holds";
    Preferences::SetInt("BEST_SCORE", 3);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(fs::exists(directory / "preferences.json.previous"))
        << "an older profile cannot come back through a later damage";
    WriteFile(file, "garbage");
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("COIN_BALANCE"));
    Preferences::OpenInMemory();
}

} // namespace
