// Damaged gameplay settings files: the game gets a whole settings asset, one clear line says what was
// wrong and where, and every value that could be read is kept. A damaged value falls back to its default
// (or is clamped into its range); the rest of the file still counts.

#include "engine/core/Log.h"
#include "game/settings/GamePlaySettingFile.h"
#include "tests/robustness/SettingsDescription.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

using Engine::LogCapture;
using Engine::LogLevel;
using MainGame::Settings::GamePlaySetting;
using MainGame::Settings::GamePlaySettingFile;
using MainGame::Settings::SettingKind;
using MainGame::Settings::SettingValueInfo;
using Tests::Describe;
using Tests::TempDirectory;
using Tests::WriteFile;
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Shared by the tests as their undamaged starting point. They change copies in memory or write to
// a temporary directory, so this file itself stays as it is.
const fs::path shippedFile = fs::path(SLINGMERGE_ASSET_DIR) / "gameplay.json";

// Parses the file anew at each call, so a caller may damage its copy freely. If the file is not
// valid JSON, json::parse throws and the calling test fails there.
json Shipped() {
    return json::parse(Tests::ReadFile(shippedFile));
}

// What a setting built without any file describes as, worked out at the first call and then kept
// for the whole run. Validate() runs first because an asset read from a file has been validated as
// well; without it the two could differ in a value that validation adjusts.
const Tests::SettingsDescription& Defaults() {
    static const auto defaults = [] {
        GamePlaySetting setting;
        setting.Validate();
        return Describe(setting);
    }();
    return defaults;
}

// A value of the shipped file replaced by something unusable. `expected` is what the game must use then;
// empty means the value's default.
struct ValueDamage {
    const char* what;
    const char* record;
    const char* value;
    json replacement;
    // Compared as text, so it must be written as Tests::Text prints it: a float of five is "5",
    // not "5.0".
    std::string expected;
};

TEST(SettingsFileDamageTest, ADamagedValueFallsBackAloneWithOneWarning) {
    const auto shipped = Shipped();
    // The baseline goes through the same Parse as the damaged files, so any rounding or validation
    // is the same on both sides of the comparison.
    const auto shippedValues = Describe(*GamePlaySettingFile::Parse(shipped.dump(), "gameplay.json"));
    // If the shipped values equalled the defaults, a reader that dropped the whole file would look
    // the same as one that dropped a single value.
    ASSERT_NE(shippedValues, Defaults()) << "the shipped file sets values of its own";

    // An unusable value falls back to its default, while a readable one outside its range is
    // clamped: "slow" for moveTime gives the default, 60 gives 5. 1e39 fits a double but not a
    // float (about 3.4e38 at most), and it counts as unusable rather than as too large.
    // 18446744073709551615 would turn into -1 if forced into a signed 64-bit integer; expecting
    // 100 shows that it is still taken as too large.
    const ValueDamage cases[] = {
        {"a string for a number", "ballSetting", "moveTime", "slow", ""},
        {"a boolean for an integer", "ballShooterSetting", "defaultAmmoSize", true, ""},
        {"an array for a number", "coinSpawnerSetting", "spawnRate", json::array({0.2}), ""},
        {"a number for an array", "ballsSpawnerSetting", "xBoundary", 2, ""},
        {"an array too short", "ballShooterSetting", "barrelPosition", json::array({0, 0}), ""},
        {"an array of strings", "aimArrowSetting", "axis", json::array({"1", "0", "0"}), ""},
        {"an unknown colour name", "aimArrowSetting", "shootableColor", "rainbow", ""},
        {"a malformed curve key", "ballSetting", "moveAnimationCurve", json::parse("[[0], [1, 1]]"), ""},
        {"an unknown force mode", "ballShooterSetting", "forceMode", "Teleport", ""},
        {"an integer above its range", "ballSetting", "explosiveLimit", 1000, "100"},
        {"a number below its range", "coinSpawnerSetting", "spawnRate", -0.5, "0"},
        {"a number above its range", "ballSetting", "moveTime", 60, "5"},
        {"an integer beyond 64 bits", "ballShooterSetting", "defaultAmmoSize",
         json::parse("18446744073709551615"), "100"},
        {"a large negative integer", "ballsSpawnerSetting", "maxExplosiveSpawn",
         json::parse("-9223372036854775807"), "0"},
        {"a number beyond float", "ballSetting", "increaseSizeTime", 1e39, ""},
        {"a position beyond float", "ballShooterSetting", "ammoBoxPosition", json::array({0, 0, 1e39}), ""},
        {"a boundary beyond float", "coinSpawnerSetting", "zBoundary", json::array({-1e39, 1e39}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto damaged = shipped;
        damaged[c.record][c.value] = c.replacement;
        std::string name = c.record;
        name.append(".").append(c.value);

        // Made inside the loop and after the baseline was read, so the count of one line below
        // belongs to this case alone.
        LogCapture log;
        const auto setting = GamePlaySettingFile::Parse(damaged.dump(2), "gameplay.json");
        ASSERT_NE(setting, nullptr);
        // An ASSERT rather than an EXPECT, since the next lines index the first entry and must not
        // run on an empty log.
        ASSERT_EQ(log.Lines().size(), 1u) << "exactly one line";
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].message.find("gameplay.json"), std::string::npos) << log.Lines()[0].message;
        EXPECT_NE(log.Lines()[0].message.find(name), std::string::npos) << log.Lines()[0].message;

        auto expected = shippedValues;
        // Starts from the shipped values and changes one entry, so the comparison also catches a
        // neighbouring value that was lost along with the damaged one.
        expected[name] = c.expected.empty() ? Defaults().at(name) : c.expected;
        EXPECT_EQ(Tests::Differences(Describe(*setting), expected), std::vector<std::string>{})
            << "only the damaged value changes";
    }
}

// The shipped file with `path` ("record.value") set to `value`, or without it when `value` is discarded.
json WithValue(const SettingValueInfo& info, const json& value) {
    auto file = Shipped();
    // A discarded json is no JSON value at all, which makes it a usable mark for "leave the name
    // out". Null could not serve, because a null in the file is one of the damages under test.
    if (value.is_discarded())
        file[std::string(info.record)].erase(std::string(info.name));
    else
        file[std::string(info.record)][std::string(info.name)] = value;
    return file;
}

struct Read {
    Tests::SettingsDescription values;
    std::vector<std::string> warnings;
    int errors;
};
// Writes the JSON out as text and parses it again, so a damage takes the path a real file's
// contents would. The log capture starts before Parse in order to hold its warnings. The result is
// dereferenced unchecked: Parse must hand back an asset even for damaged text.
Read ReadText(const json& file) {
    LogCapture log;
    const auto setting = GamePlaySettingFile::Parse(file.dump(2), "gameplay.json");
    return {Describe(*setting), log.Warnings(), log.Count(LogLevel::Error)};
}

// The values that keep their default when their value is left out or unusable: the shipped file's values,
// the one value at its default. The asset's validation then clamps the shooter's minimum force below the
// shipped maximum, as it does for any minimum above it.
Tests::SettingsDescription ShippedWithDefault(const std::string& path) {
    auto expected = ReadText(Shipped()).values;
    // The plain default goes in first; the branch below replaces it for the one value whose result
    // also depends on another value of the file.
    expected[path] = Defaults().at(path);
    if (path == "ballShooterSetting.minForceClamp")
        expected[path] = expected.at("ballShooterSetting.maxForceClamp");
    return expected;
}

TEST(SettingsFileDamageTest, TheTablesDescribeEveryValueOfTheShippedFileAndNoOther) {
    // A value left out of its record's table is neither read nor checked by the tests below: the shipped
    // file, which holds every setting, names it here.
    const json shipped = Shipped();
    // Starts with every name in the file and loses each one the tables know. With a.x and a.y in
    // the file and a.x and a.z in the tables, a.y remains here and a.z lands in onlyInTables.
    std::set<std::string> onlyInFile;
    for (const auto& [record, values] : shipped.items())
        for (const auto& [name, value] : values.items())
            onlyInFile.insert(record + "." + name);
    std::set<std::string> onlyInTables;
    // erase returns how many names it removed, so 0 means the file lacks this one. A path listed
    // twice in the tables would also show up here, as its second erase finds nothing.
    for (const SettingValueInfo& info : GamePlaySetting::Values())
        if (!onlyInFile.erase(info.Path()))
            onlyInTables.insert(info.Path());
    EXPECT_EQ(onlyInFile, std::set<std::string>{})
        << "values of the shipped file that no record's table lists";
    EXPECT_EQ(onlyInTables, std::set<std::string>{})
        << "values of the tables that the shipped file leaves out";
    const auto read = ReadText(shipped);
    EXPECT_EQ(read.warnings, std::vector<std::string>{}) << "the shipped file reads without a warning";
    // Describe keys its map by path, so two table entries with the same path would merge and leave
    // this count short.
    EXPECT_EQ(read.values.size(), GamePlaySetting::Values().size());
}

TEST(SettingsFileDamageTest, EveryBoundedValueOutsideItsBoundsReadsAsTheBoundWithOneWarning) {
    int checked = 0;
    for (const SettingValueInfo& info : GamePlaySetting::Values()) {
        if (!info.bounded)
            continue;
        const bool integer = info.kind == SettingKind::Integer;
        // One value just below and one above the range. An integer limit of 100 is tried with 101,
        // a number limit of 5 with 5 * 2 + 1 = 11, and a lower limit of 0 with -1.5. Integers are
        // stepped as long long, so a limit at the edge of int does not overflow. The upper formula
        // exceeds max only while max is greater than -1.
        const struct {
            json value;
            double bound;
        } cases[] = {
            {integer ? json(static_cast<long long>(info.min) - 1) : json(info.min - 1.5), info.min},
            {integer ? json(static_cast<long long>(info.max) + 1) : json(info.max * 2 + 1), info.max},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(info.Path() + " = " + c.value.dump());
            // Written in the type the setting holds, so an integer setting gets 5 and not 5.0 as
            // its allowed value.
            const json bound = integer ? json(static_cast<int>(c.bound)) : json(static_cast<float>(c.bound));
            // This read supplies the expected values, instead of the shipped ones with one entry
            // replaced, because validation may move another value along with this one, as it does
            // for the shooter's force limits.
            const auto atBound = ReadText(WithValue(info, bound));
            EXPECT_EQ(atBound.warnings, std::vector<std::string>{}) << "the bound itself is allowed";
            const auto outside = ReadText(WithValue(info, c.value));
            EXPECT_EQ(outside.values, atBound.values);
            // The whole sentence is checked, including the rejected value as JSON writes it. For
            // 101 in ballSetting.explosiveLimit it begins "gameplay.json:
            // ballSetting.explosiveLimit: 101 is outside".
            EXPECT_EQ(outside.warnings,
                      std::vector<std::string>{"gameplay.json: " + info.Path() + ": " + c.value.dump() +
                                               " is outside " + info.BoundText(info.min) + " to " +
                                               info.BoundText(info.max) + "; using " +
                                               info.BoundText(c.bound) + "."});
            EXPECT_EQ(outside.errors, 0);
        }
        ++checked;
    }
    // Guards against a pass with nothing tested, which would happen if no value were marked as
    // bounded.
    EXPECT_GT(checked, 0);
}

TEST(SettingsFileDamageTest, EveryValueOfTheWrongKindOrLeftOutKeepsItsDefault) {
    for (const SettingValueInfo& info : GamePlaySetting::Values()) {
        const std::string path = info.Path();
        const auto expected = ShippedWithDefault(path);

        SCOPED_TRACE(path + " left out");
        const auto missing = ReadText(WithValue(info, json(json::value_t::discarded)));
        EXPECT_EQ(Tests::Differences(missing.values, expected), std::vector<std::string>{});
        // Only a ball move without a curve is worth a word: it then goes at an even pace.
        EXPECT_EQ(missing.warnings.size(), path == "ballSetting.moveAnimationCurve" ? 1u : 0u)
            << testing::PrintToString(missing.warnings);

        // These three are wrong for every kind. Null counts as a damaged value and earns a
        // warning, whereas a name left out is normally silent.
        std::vector<json> damages = {true, json::object(), nullptr};
        switch (info.kind) {
        case SettingKind::Integer:
            // No conversion is attempted: 2.5 is not cut to 2, the text "5" is not read as a
            // number, and a one-element array is not unwrapped.
            damages.insert(damages.end(), {2.5, "5", json::array({5})});
            break;
        case SettingKind::Number:
            damages.insert(damages.end(), {"0.5", json::array({0.5}), 1e39});
            break;
        case SettingKind::Vector2:
        case SettingKind::Vector3:
            // Both vector kinds share this list, so it uses lengths 1 and 4, which are wrong for
            // either. The two strings have the right length for a Vector2 and must fail there on
            // their type.
            damages.insert(damages.end(),
                           {1, json::array({1}), json::array({1, 2, 3, 4}), json::array({"1", "2"})});
            break;
        case SettingKind::Color:
            damages.insert(damages.end(), {1, "rainbow", json::array({1, 1}), json::array({1, 1, 1e39})});
            break;
        case SettingKind::AnimationCurve:
            damages.insert(damages.end(),
                           {1, "bouncy", json::parse("[[0], [1, 1]]"), json::parse(R"([{"time": 0}])")});
            break;
        case SettingKind::ForceMode:
            // The number 1 is refused although Describe prints a mode as its number: the file has
            // to name the mode.
            damages.insert(damages.end(), {1, "Teleport", "force", json::array({"Force"})});
            break;
        }
        for (const json& damage : damages) {
            SCOPED_TRACE(path + " = " + damage.dump());
            const auto read = ReadText(WithValue(info, damage));
            EXPECT_EQ(Tests::Differences(read.values, expected), std::vector<std::string>{});
            ASSERT_EQ(read.warnings.size(), 1u) << testing::PrintToString(read.warnings);
            // The path is checked together with the colon after it, so a longer path that begins
            // the same way does not match.
            EXPECT_TRUE(read.warnings[0].starts_with("gameplay.json: " + path + ": ")) << read.warnings[0];
            EXPECT_NE(read.warnings[0].find("using the default"), std::string::npos) << read.warnings[0];
            EXPECT_EQ(read.errors, 0);
        }
    }
}

TEST(SettingsFileDamageTest, UnknownNamesAreReportedAndChangeNothing) {
    const auto shipped = Shipped();
    const auto shippedValues = Describe(*GamePlaySettingFile::Parse(shipped.dump(), "gameplay.json"));
    // One unknown name inside a known record and one unknown record. The misspelt name is added
    // beside the real explosiveLimit, which therefore keeps its shipped value.
    const std::pair<const char*, std::function<void(json&)>> cases[] = {
        {"explosiveLimt", [](json& j) { j["ballSetting"]["explosiveLimt"] = 4; }},
        {"bonusSetting",
         [](json& j) {
             j["bonusSetting"] = {{"x", 1}};
         }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        auto damaged = shipped;
        damage(damaged);
        LogCapture log;
        const auto setting = GamePlaySettingFile::Parse(damaged.dump(2), "gameplay.json");
        // The unknown record holds a value of its own, yet the record is reported once and its
        // contents are not listed separately.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].message.find(name), std::string::npos) << log.Lines()[0].message;
        EXPECT_EQ(Describe(*setting), shippedValues);
    }
}

TEST(SettingsFileDamageTest, ARecordThatIsNotAnObjectFallsBackAlone) {
    auto damaged = Shipped();
    // Has to be read before the next line, which damages the same json object in place.
    const auto shippedValues = Describe(*GamePlaySettingFile::Parse(damaged.dump(), "gameplay.json"));
    damaged["forceLineSetting"] = json::array();
    LogCapture log;
    const auto setting = GamePlaySettingFile::Parse(damaged.dump(2), "gameplay.json");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].message.find("forceLineSetting"), std::string::npos);
    auto expected = shippedValues;
    // Both values of the record fall back under the single line checked above. The full comparison
    // below means that a value added to this record with a shipped setting unlike its default must
    // be listed here too.
    for (const char* name : {"forceLineSetting.minSizeClamp", "forceLineSetting.maxSizeClamp"})
        expected[name] = Defaults().at(name);
    EXPECT_EQ(Describe(*setting), expected);
}

TEST(SettingsFileDamageTest, AFileThatCannotBeReadGivesTheDefaultsWithOneLine) {
    const std::string shipped = Tests::ReadFile(shippedFile);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        LogLevel level;
    };
    // A missing file is only a warning; one that exists but cannot be used is an error. The "not
    // JSON" text passes its length of 10 because it ends in two null bytes, and a plain C string
    // would stop before them. 1e400 is too large even for a double, so the JSON parser rejects the
    // whole file, whereas 1e39 costs only its own value.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, LogLevel::Warning},
        {"empty", [](const fs::path& f) { WriteFile(f, ""); }, LogLevel::Error},
        {"truncated", [&](const fs::path& f) { WriteFile(f, shipped.substr(0, shipped.size() / 2)); },
         LogLevel::Error},
        {"not JSON", [](const fs::path& f) { WriteFile(f, std::string("\x89PNG\r\n\x1a\n\0\0", 10)); },
         LogLevel::Error},
        {"an array at the top", [](const fs::path& f) { WriteFile(f, "[{\"ballSetting\": {}}]"); },
         LogLevel::Error},
        {"a number beyond any type",
         [](const fs::path& f) { WriteFile(f, R"({"ballSetting": {"moveTime": 1e400}})"); }, LogLevel::Error},
        {"a directory", [](const fs::path& f) { fs::create_directories(f); }, LogLevel::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory for each case, so that "missing" really finds nothing and the
        // directory named gameplay.json does not get in the way of another case.
        TempDirectory directory;
        const fs::path file = directory / "gameplay.json";
        c.make(file);
        LogCapture log;
        const auto setting = GamePlaySettingFile::Load(file);
        ASSERT_NE(setting, nullptr);
        ASSERT_EQ(log.Lines().size(), 1u) << "exactly one line";
        EXPECT_EQ(log.Lines()[0].level, c.level);
        EXPECT_NE(log.Lines()[0].message.find(file.string()), std::string::npos) << log.Lines()[0].message;
        EXPECT_EQ(Describe(*setting), Defaults());
    }
}

TEST(SettingsFileDamageTest, AFileTooLargeOrNestedTooDeeplyIsRefusedBeforeItIsParsed) {
    TempDirectory directory;
    const std::string shipped = Shipped().dump(2);
    // Trailing spaces are legal in JSON, so the size changes and the contents do not. The size
    // asked for must not be below the shipped text's, or the unsigned subtraction wraps round.
    const auto paddedTo = [&](std::size_t size) { return shipped + std::string(size - shipped.size(), ' '); };
    // The shipped file with one more record that holds `depth` levels of arrays (its object is one more).
    const auto withNesting = [&](std::size_t depth) {
        // Cuts the text at its last closing brace, appends the extra record and closes the object
        // again. With a limit of 32, 31 arrays plus the top object are just accepted, and 32
        // arrays make 33 levels.
        return shipped.substr(0, shipped.rfind('}')) + R"(, "unused": )" + std::string(depth, '[') +
               std::string(depth, ']') + "}";
    };
    // The expected messages spell out 4 MB and 32 levels, so they need changing along with the
    // constants. The megabyte of brackets is under the size limit, which leaves the nesting check
    // to stop it.
    const struct {
        const char* name;
        std::string text;
        const char* error; // empty when the file reads as the shipped one
    } cases[] = {
        {"at the size the game reads", paddedTo(GamePlaySettingFile::MaxFileBytes), ""},
        {"a byte larger", paddedTo(GamePlaySettingFile::MaxFileBytes + 1),
         "the settings file is too large (the game reads at most 4 MB)"},
        {"as deep as the game reads", withNesting(GamePlaySettingFile::MaxNesting - 1u), ""},
        {"a level deeper", withNesting(std::size_t{GamePlaySettingFile::MaxNesting}),
         "nested too deeply (more than 32 levels of arrays and objects)"},
        {"a megabyte of brackets", std::string(1 << 20, '['), "nested too deeply"},
    };
    const auto shippedValues = Describe(*GamePlaySettingFile::Parse(shipped, "gameplay.json"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = directory / "gameplay.json";
        WriteFile(file, c.text);
        LogCapture log;
        const auto setting = GamePlaySettingFile::Load(file);
        if (*c.error == '\0') {
            EXPECT_EQ(Describe(*setting), shippedValues);
            // Only errors are counted, because the nested case adds a record called "unused", and
            // an unknown record brings a warning.
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
            continue;
        }
        EXPECT_EQ(Describe(*setting), Defaults()) << "the defaults, as for any file that cannot be read";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        // Load reports the full path it was given, unlike the Parse tests, where the name passed
        // in appears.
        EXPECT_NE(log.Lines()[0].message.find(file.string() + ": "), std::string::npos) << "names the file";
        EXPECT_NE(log.Lines()[0].message.find(c.error), std::string::npos) << log.Lines()[0].message;
    }
}

} // namespace
