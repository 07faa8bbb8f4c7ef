// A sweep names a settings value by its path and tries it at several values: what is accepted, what is
// refused (and why), and a swept report whose points really play with their own value.

#include "tools/report/SettingsSweep.h"

#include "content/settings/GamePlayAsset.h"
#include "game/settings/GamePlaySetting.h"
#include "tests/support/TempDirectory.h"
#include "tools/report/BalanceReport.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using Tools::Report::ParseSweep;
using Tools::Report::SweptSettings;

TEST(SettingsSweepTest, ASweepIsANameAndDistinctValues) {
    std::string error;
    const auto axis = ParseSweep("ballSetting.xBoundary=[-1,1],[-3,3]", error);
    // Stops the test on a refusal, because axis is dereferenced right after.
    ASSERT_TRUE(axis) << error;
    EXPECT_EQ(axis->name, "ballSetting.xBoundary");
    EXPECT_EQ(axis->values, (std::vector<std::string>{"[-1,1]", "[-3,3]"})) << "commas inside a list stay";
    // In turn: no equals sign, no name, no values, an empty value between two commas, and a value
    // given twice.
    for (const std::string bad : {"explosiveLimit", "=3,4", "a.b=", "a.b=3,,4", "a.b=3,4,3"}) {
        // Cleared for each text, so that every refusal has to write its own message and cannot
        // pass on the one before.
        error.clear();
        EXPECT_FALSE(ParseSweep(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(SettingsSweepTest, AValueIsSetOnlyWhereTheSettingsHaveOneOfItsKind) {
    struct Case {
        const char* name;
        const char* value;
        const char* refusal; // empty: accepted
    };
    // Between them the rows try whole numbers, other numbers, words from a fixed list, pairs,
    // colours and curves, mostly with one value accepted and one refused. The last two rows fail
    // on the name: one differs from a real name only in the case of a letter, the other stops at
    // the record.
    const Case cases[] = {
        {"ballSetting.explosiveLimit", "3", ""},
        {"ballSetting.explosiveLimit", "3.5", "is not a whole number"},
        {"ballSetting.moveTime", "1", ""},
        {"ballSetting.moveTime", "fast", "is not a number"},
        // The shipped file writes this number as 3: it is still a number, not a whole number.
        {"ballShooterSetting.forceMultiplier", "2.5", ""},
        {"ballShooterSetting.forceMode", "Impulse", ""},
        {"ballShooterSetting.forceMode", "Teleport",
         "is not one of Force, Impulse, VelocityChange, Acceleration"},
        {"ballsSpawnerSetting.xBoundary", "[-3,3]", ""},
        {"ballsSpawnerSetting.xBoundary", "[-3,3,4]", "is not a list of 2 numbers"},
        {"aimArrowSetting.shootableColor", "[1,0.5,0]", ""},
        {"aimArrowSetting.shootableColor", "[1,0.5]", "is not a colour"},
        {"ballSetting.moveAnimationCurve", "[[0,0],[0.5,0.8],[1,1]]", ""},
        {"ballSetting.moveAnimationCurve", "5", "is not a curve"},
        {"ballSetting.explosivelimit", "3", "no value named 'ballSetting.explosivelimit'"},
        {"ballSetting", "3", "is a group of settings"},
    };
    // A partial settings file keeps its own values and gains the swept one.
    const nlohmann::json base = nlohmann::json::parse(R"({"ballShooterSetting": {"defaultAmmoSize": 8}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        std::string error;
        const auto settings = SweptSettings(base, {{c.name, c.value}}, error);
        // Looks at the first character: an empty text starts with its terminating zero, which
        // reads as false and means the value should be accepted.
        if (*c.refusal) {
            EXPECT_FALSE(settings);
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            // A refused row has no settings to look into, so the checks below are for accepted
            // rows only.
            continue;
        }
        ASSERT_TRUE(settings) << error;
        // Also holds when the swept value lands in the same record, as with forceMultiplier: the
        // value is added beside defaultAmmoSize and does not replace the record.
        EXPECT_EQ((*settings)["ballShooterSetting"]["defaultAmmoSize"], 8);
        const std::string name = c.name;
        // Every accepted name has a dot. The one name without it is refused and has already left
        // the loop.
        const auto dot = name.find('.');
        const auto& set = (*settings)[name.substr(0, dot)][name.substr(dot + 1)];
        // With exceptions turned off, text that is not JSON comes back as discarded. So "2.5" is
        // compared as the number 2.5, while the bare word Impulse, which is not JSON, is compared
        // as a string.
        const auto parsed = nlohmann::json::parse(c.value, nullptr, false);
        EXPECT_EQ(set, parsed.is_discarded() ? nlohmann::json(c.value) : parsed);
    }
}

TEST(SettingsSweepTest, EveryValueOfTheTablesCanBeSwept) {
    // The values of the shipped file, each swept to itself: a name the tables know, a value of its kind.
    const auto shipped = nlohmann::json::parse(Tests::ReadFile(Content::GamePlayAsset::DefaultPath()));
    for (const auto& info : MainGame::Settings::GamePlaySetting::Values()) {
        // The shipped file has to hold every value the tables name: shipped is const, and looking
        // up a missing key in a const object does not add it.
        const auto& value = shipped[std::string(info.record)][std::string(info.name)];
        // A string is taken without its quotes, since a sweep is given the bare word; dump would
        // write the quotes too. Numbers and lists are swept as their JSON text.
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        std::string error;
        // Starts from an empty object, so a record that the base settings lack must not stop its
        // values from being swept.
        EXPECT_TRUE(SweptSettings(nlohmann::json::object(), {{info.Path(), text}}, error)) << error;
    }
}

TEST(SettingsSweepTest, EveryPointOfAGridPlaysTheSameSeedsWithItsOwnValues) {
    const Tests::TempDirectory directory;
    Tools::Report::ReportOptions options;
    options.directory = directory.Path();
    options.games = 3;
    options.jobs = 3;
    std::string error;
    // Two values on each of two axes make 4 points, and 3 games a point make the 12 games expected
    // in the progress text.
    options.sweeps = {*ParseSweep("ballShooterSetting.defaultAmmoSize=4,12", error),
                      *ParseSweep("ballSetting.explosiveLimit=5,6", error)};
    std::ostringstream progress;
    ASSERT_TRUE(Tools::Report::MakeBalanceReport(options, progress, error).written) << error;
    EXPECT_NE(progress.str().find("12/12 games"), std::string::npos) << progress.str();
    const auto json = nlohmann::json::parse(Tests::ReadFile(directory / "report.json"));
    ASSERT_EQ(json["runs"].size(), 4u);
    // The first sweep changes slowest: both explosive limits are played with 4 balls before either
    // is played with 12.
    const std::vector<std::vector<std::string>> points{{"4", "5"}, {"4", "6"}, {"12", "5"}, {"12", "6"}};
    for (std::size_t p = 0; p < 4; ++p) {
        const auto& run = json["runs"][p];
        EXPECT_EQ(run["sweep"].get<std::vector<std::string>>(), points[p]);
        // The settings path in the report is opened as it stands, without joining it to the
        // report's directory.
        const auto settings = nlohmann::json::parse(Tests::ReadFile(run["settings"].get<std::string>()));
        // Comparing the JSON text checks the kind as well as the value: the number 4 dumps as 4,
        // while a string would carry its quotes and not match.
        EXPECT_EQ(settings["ballShooterSetting"]["defaultAmmoSize"].dump(), points[p][0]);
        EXPECT_EQ(settings["ballSetting"]["explosiveLimit"].dump(), points[p][1]);
        for (const auto& game : run["games"])
            EXPECT_GE(game["shots"].get<int>(), std::stoi(points[p][0])) << "every loaded ball is fired";
    }
    // Runs 0 and 2 both have an explosive limit of 5 and differ only in the balls loaded, 4
    // against 12, so the difference in mean shots comes from that setting.
    EXPECT_LT(json["runs"][0]["summary"]["shots"]["mean"].get<double>(),
              json["runs"][2]["summary"]["shots"]["mean"].get<double>())
        << "fewer balls loaded, fewer shots";
    const std::string page = Tests::ReadFile(directory / "report.html");
    EXPECT_NE(page.find("Heat maps"), std::string::npos);
    // The page labels a point with the last part of each name, without the record in front.
    EXPECT_NE(page.find("defaultAmmoSize = 12, explosiveLimit = 6"), std::string::npos);

    // A name the settings do not have is refused before any game is played.
    options.sweeps = {*ParseSweep("ballSetting.explosionLimit=3,4", error)};
    std::ostringstream none;
    // ParseSweep looks only at the form of the text and accepts this name, so it is the report
    // that has to refuse it. The empty progress text below shows that it did so before reporting
    // any game.
    EXPECT_FALSE(Tools::Report::MakeBalanceReport(options, none, error).written);
    EXPECT_NE(error.find("no value named 'ballSetting.explosionLimit'"), std::string::npos) << error;
    EXPECT_EQ(none.str(), "");
}

} // namespace
