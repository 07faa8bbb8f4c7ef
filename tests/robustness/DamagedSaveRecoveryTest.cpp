// A damaged preference file loses at most what changed since the last good save: the previous good save
// is kept beside the file and restored from when the newest is damaged, with a warning that says which;
// when both are damaged, both are kept aside and whatever either still holds is salvaged; values whose
// intent is plain are read as meant.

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

// Exercises the process-wide Preferences store through real files in temporary directories. A
// typical test lays down the newest file and its ".previous" sibling, damages one or both, calls
// Open, and compares the store with the expected map through Stored. SaveTwice builds the two
// generations by way of Save, while tests that need broken text in them write the files directly.
// Because the store is shared by the whole process, the tests finish with OpenInMemory, so that
// the next one does not start on a file in a temporary directory.
Values Stored() {
    Values values;
    // A key goes into the map only when HasKey reports it, so a missing key and a key stored as 0
    // compare as different. Keys outside this list, such as VOLUME in a later test, are not part
    // of the comparison.
    for (const char* key : {"COIN_BALANCE", "BEST_SCORE", "Classic", "TALOVA_CURRENT_ITEM"})
        if (Preferences::HasKey(key))
            values[key] = Preferences::GetInt(key);
    return values;
}

// Two saves: the first becomes the previous generation, the second the file.
void SaveTwice(const fs::path& file, const Values& first, const Values& second) {
    // The file should not exist yet, or Open would bring in values that neither map lists. Nothing
    // is cleared between the saves, so the second holds both maps merged: with Classic only in
    // `first`, both generations contain it.
    Preferences::Open(file);
    for (const auto& [key, value] : first)
        Preferences::SetInt(key, value);
    // A failing ASSERT returns from this helper alone; the calling test carries on with whatever
    // was saved.
    ASSERT_TRUE(Preferences::Save());
    for (const auto& [key, value] : second)
        Preferences::SetInt(key, value);
    ASSERT_TRUE(Preferences::Save());
}

// A file that does not parse as one object is given up whole. Several texts still show a
// BEST_SCORE of 95, yet 90 is expected, because all values must come from the same previous save.
TEST(DamagedSaveRecoveryTest, ADamagedNewestSaveIsReplacedByThePreviousOne) {
    const Values older{{"COIN_BALANCE", 500}, {"BEST_SCORE", 90}, {"Classic", 1}};
    const Values newer{{"COIN_BALANCE", 520}, {"BEST_SCORE", 95}};
    // The text is a std::string because the zero bytes would end a C string at once. The last case
    // is valid JSON, but an array has no names to look values up by.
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

        // Capturing starts after both saves and the damage, so the single warning counted below
        // can only come from Open.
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
        // The copy is looked up by prefix, since the test leaves open what follows "damaged-" in
        // its name.
        ASSERT_EQ(directory.FilesStartingWith("preferences.json.damaged-").size(), 1u);

        // The game goes on: the next save keeps the restored one as the previous generation.
        Preferences::SetInt("COIN_BALANCE", 501);
        ASSERT_TRUE(Preferences::Save());
        // Opening again reads from disk, so 501 shows that the save reached the file and not just
        // the store in memory.
        Preferences::Open(file);
        EXPECT_EQ(Preferences::GetInt("COIN_BALANCE"), 501);
    }
    Preferences::OpenInMemory();
}

// What counts is the value, not the spelling: 1e3 is whole and fits 32 bits, so it reads as 1000.
// The plain "1000" is there as the control.
TEST(DamagedSaveRecoveryTest, NumbersWhoseIntentIsPlainAreReadAsMeant) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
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
        // The default of -1 differs from each expected value, so a dropped entry cannot pass, not
        // even for "-0.0", where 0 is expected.
        EXPECT_EQ(Preferences::GetInt("COIN_BALANCE", -1), expected);
        EXPECT_TRUE(log.Lines().empty()) << "nothing is damaged";
        EXPECT_TRUE(directory.FilesStartingWith("preferences.json.damaged-").empty());
    }
    Preferences::OpenInMemory();
}

// Here the file parses as a whole and entries are judged one by one: BEST_SCORE stays at the newer
// 95 while COIN_BALANCE falls back from 520 to 500.
TEST(DamagedSaveRecoveryTest, EntriesThatCannotBeReadComeFromThePreviousSave) {
    // Not plainly an integer: a fraction, beyond 32 bits, text, another type.
    const char* const unreadable[] = {"2.5", "1e10", "-3e9", R"("520")", "true", "[520]", "null"};
    for (const char* value : unreadable) {
        SCOPED_TRACE(value);
        TempDirectory directory;
        const fs::path file = directory / "preferences.json";
        SaveTwice(file, {{"COIN_BALANCE", 500}, {"BEST_SCORE", 90}},
                  {{"COIN_BALANCE", 520}, {"BEST_SCORE", 95}});
        // The value is pasted in as raw JSON, which is why the text case carries its own quotes.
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

// Salvage merges by age: an entry readable in the newest file wins, and the previous file fills
// the gaps. With both truncated, COIN_BALANCE is 300 from the newest rather than 290, and
// BEST_SCORE is 4900 from the previous one, because the newest breaks off inside that name.
TEST(DamagedSaveRecoveryTest, WhenBothSavesAreDamagedBothAreKeptAsideAndEveryReadableEntryIsSalvaged) {
    const struct {
        const char* name;
        std::string newest, previous;
        Values expected;
        const char* named; // an entry the warning names, or nothing
    } cases[] = {
        {"empty beside truncated",
         "",
         R"({"BEST_SCORE": 4900, "COIN_BALANCE": 290)",
         {{"BEST_SCORE", 4900}, {"COIN_BALANCE", 290}},
         nullptr},
        {"empty beside one entry that is not an integer",
         "",
         R"({"BEST_SCORE": 4900, "VOLUME": 0.5, "COIN_BALANCE": 290})",
         {{"BEST_SCORE", 4900}, {"COIN_BALANCE", 290}},
         "\"VOLUME\""},
        {"both truncated: the later save counts first",
         R"({"COIN_BALANCE": 300, "Classic": 1, "BEST_)",
         R"({"BEST_SCORE": 4900, "COIN_BALANCE": 290, "Clas)",
         {{"BEST_SCORE", 4900}, {"COIN_BALANCE", 300}, {"Classic", 1}},
         nullptr},
        {"an entry that is not an integer beside truncated",
         R"({"COIN_BALANCE": 300, "BEST_SCORE": "high"})",
         R"({"BEST_SCORE": 4900, "COIN_BALANCE": 290)",
         {{"BEST_SCORE", 4900}, {"COIN_BALANCE", 300}},
         "\"BEST_SCORE\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        const fs::path file = directory / "preferences.json";
        const fs::path previous = directory / "preferences.json.previous";
        // Written directly, since SaveTwice would produce two good generations.
        WriteFile(file, c.newest);
        WriteFile(previous, c.previous);

        LogCapture log;
        Preferences::Open(file);
        EXPECT_EQ(Stored(), c.expected);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        const std::string warning = log.Warnings()[0];
        const auto newestAside = directory.FilesStartingWith("preferences.json.damaged-");
        const auto previousAside = directory.FilesStartingWith("preferences.json.previous.damaged-");
        ASSERT_EQ(newestAside.size(), 1u);
        ASSERT_EQ(previousAside.size(), 1u) << "the damaged previous save is kept too";
        // The one warning has to lead the player to four paths: both originals and both copies.
        for (const fs::path& named : {file, previous, newestAside[0], previousAside[0]})
            EXPECT_NE(warning.find(named.string()), std::string::npos) << named << " in: " << warning;
        if (c.named) {
            EXPECT_NE(warning.find(c.named), std::string::npos) << warning;
        }

        // Saves go on beside the copies, which stay as they were.
        Preferences::SetInt("BEST_SCORE", Preferences::GetInt("BEST_SCORE") + 1);
        // Two saves in a row replace the file and the previous generation alike, so the copies set
        // aside must survive both steps.
        ASSERT_TRUE(Preferences::Save());
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(ReadFile(newestAside[0]), c.newest);
        EXPECT_EQ(ReadFile(previousAside[0]), c.previous);
        Preferences::Open(file);
        // The expected map follows the increment made above: a BEST_SCORE of 4900 becomes 4901,
        // and the other entries must come back unchanged.
        auto saved = c.expected;
        ++saved["BEST_SCORE"];
        EXPECT_EQ(Stored(), saved);
    }
    Preferences::OpenInMemory();
}

// Only the newest file is removed; the previous generation with 500 coins is still there when Open
// runs. A missing file must therefore be told apart from a damaged one, which would be restored
// from it.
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
    // This is the later damage: had the previous generation outlived the save above, Open would
    // now restore the 500 coins from it.
    WriteFile(file, "garbage");
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("COIN_BALANCE"));
    Preferences::OpenInMemory();
}

} // namespace
