// The preference file's own rules: what a damaged text still gives, and the size beyond which a store is
// neither read nor written.

#include "engine/prefs/PreferenceFile.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using Engine::PreferenceFile;
using Engine::PreferenceValues;
namespace fs = std::filesystem;

namespace {

// Salvage reads from the start and stops at the first thing it cannot make sense of. Whole entries
// with a value of another kind do not stop it: their keys are reported and reading goes on.
TEST(PreferenceFileTest, SalvageKeepsEveryWholeEntryBeforeTheDamage) {
    using Keys = std::vector<std::string>;
    // Only a complete entry can be named as skipped, so the one cut off by the damage appears in
    // neither list. A number cut short can still read as a smaller one: 290 cut to 29 is kept as
    // 29, while "2." is no number yet and is dropped.
    const struct {
        const char* name;
        std::string text;
        PreferenceValues values;
        Keys skipped;
    } cases[] = {
        {"cut after an entry",
         R"({"BEST_SCORE": 4900, "COIN_BALANCE": 290, "Cl)",
         {{"BEST_SCORE", 4900}, {"COIN_BALANCE", 290}},
         {}},
        {"cut at the end of a number: read as far as it goes",
         R"({"BEST_SCORE": 4900, "COIN_BALANCE": 29)",
         {{"BEST_SCORE", 4900}, {"COIN_BALANCE", 29}},
         {}},
        {"cut inside a number that does not read yet",
         R"({"BEST_SCORE": 4900, "COIN_BALANCE": 2.)",
         {{"BEST_SCORE", 4900}},
         {}},
        {"cut inside a string value", R"({"BEST_SCORE": 4900, "NAME": "ab)", {{"BEST_SCORE", 4900}}, {}},
        {"values that are not integers are named and passed over",
         R"({"VOLUME": 0.5, "A": "x", "B": [1, "]", {"c": "}"}], "C": true, "D": NaN, "E": 1e400, "F": 7})",
         {{"F", 7}},
         {"VOLUME", "A", "B", "C", "D", "E"}},
        {"escapes in a key", R"({"a\"b\u00e9": 3})", {{"a\"b\xc3\xa9", 3}}, {}},
        {"a byte order mark", "\xEF\xBB\xBF{\"A\": 1}", {{"A", 1}}, {}},
        {"a stray byte stops the reading", "{\"A\": 1, \x01 \"B\": 2}", {{"A", 1}}, {}},
        {"not an object", "[1, 2]", {}, {}},
        {"empty", "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceValues values;
        Keys skipped;
        Engine::SalvagePreferences(c.text, values, &skipped);
        EXPECT_EQ(values, c.values);
        // The skipped keys are a vector, so their order counts too: they come in the order of the
        // text.
        EXPECT_EQ(skipped, c.skipped);
    }
}

TEST(PreferenceFileTest, SalvageReadsAWholeFileAsTheParserDoes) {
    // What matters here is agreement, not a particular result: 2147483648 is one more than a
    // 32-bit int holds, and both readers must treat it alike.
    const char* const texts[] = {
        "{}",
        "{\n  \"BEST_SCORE\": 4900,\n  \"COIN_BALANCE\": 290\n}\n",
        R"({"A": 1000.0, "B": 1e3, "C": -0.0, "D": -2147483648, "E": 2147483648, "A": 5})",
        R"( { "x" : [ { "y" : 1 } ] , "z" : -7 } )",
        R"({"sound": 41, "sound": true, "best": "x", "best": 3})", // the last of a key twice counts
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        PreferenceValues parsed, salvaged;
        // Parsing has to succeed first, or two empty results could pass for agreement.
        ASSERT_TRUE(Engine::ParsePreferences(text, parsed, nullptr));
        Engine::SalvagePreferences(text, salvaged, nullptr);
        EXPECT_EQ(salvaged, parsed);
    }
}

TEST(PreferenceFileTest, AStoreTooLargeToReadBackIsNotSavedAndTheFileStaysAsItWas) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path directory =
        fs::temp_directory_path() / ("slingmerge-prefs-file-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    const fs::path file = directory / "preferences.json";
    Engine::Preferences::Open(file);
    Engine::Preferences::SetInt("COIN_BALANCE", 290);
    ASSERT_TRUE(Engine::Preferences::Save());

    const std::string key(1000, 'k');
    // Each key is at least 1001 bytes long, and the loop runs until the count times 1000 reaches
    // the limit, so the keys alone exceed it. The number at the end keeps them distinct.
    for (std::size_t i = 0; i * key.size() < PreferenceFile::MaxFileBytes; ++i)
        Engine::Preferences::SetInt(key + std::to_string(i), 1);
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::Preferences::Save());
    EXPECT_NE(Engine::Preferences::SaveError().find("too large to save"), std::string::npos)
        << Engine::Preferences::SaveError();

    // Opening the file again replaces the oversized values in memory with what is on disk, which
    // must still be the single entry saved first.
    Engine::Preferences::Open(file);
    EXPECT_EQ(Engine::Preferences::Values(), (PreferenceValues{{"COIN_BALANCE", 290}}));
    // The store is shared by the whole process, so it is taken off the file before the directory
    // goes.
    Engine::Preferences::OpenInMemory();
    fs::remove_all(directory);
}

} // namespace
