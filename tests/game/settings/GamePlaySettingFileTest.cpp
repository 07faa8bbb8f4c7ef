// Reading the settings asset from its file: missing files and values, malformed files, wrong types, unknown
// names and out-of-range numbers all leave a playable game with the defaults for what could not be read,
// and say what went wrong in one line each. The asset's validation runs on every load.

#include "game/settings/GamePlaySettingFile.h"

#include "content/settings/GamePlayAsset.h"
#include "engine/core/Log.h"
#include "engine/physics/ForceMode.h"
#include "game/settings/MainSceneInstaller.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using MainGame::Settings::GamePlaySetting;
using MainGame::Settings::GamePlaySettingFile;

// Feeds JSON to the settings reader, either as text or through a temporary file, then checks the
// resulting record together with the log lines the load produced. Where the log matters, a
// LogCapture is created before the load so that it sees every line. The file tests go through Load
// and look for the path in the message, while the reader tests use this helper, whose source name
// "test.json" opens each expected warning. Later tests cover the clamping of minimums, the shipped
// asset and the installer that hands the record out.
std::shared_ptr<GamePlaySetting> Parse(const std::string& json) {
    return GamePlaySettingFile::Parse(json, "test.json");
}

/// The values a fresh record holds, for comparison with what a load produced.
void ExpectDefaultBall(const GamePlaySetting& s) {
    // The defaults are repeated here as literals, so changing one in the settings record means
    // changing it here too.
    EXPECT_EQ(s.BallSetting().ExplosiveLimit(), 5);
    EXPECT_FLOAT_EQ(s.BallSetting().FuseSizeMultiplier(), 0.1f);
    EXPECT_FLOAT_EQ(s.BallSetting().MoveTime(), 1.0f);
    EXPECT_TRUE(s.BallSetting().MoveAnimationCurve().Empty());
    EXPECT_FLOAT_EQ(s.BallSetting().IncreaseSizeTime(), 0.5f);
}

// GoogleTest builds a new fixture for each test, so each starts with its own directory and no
// settings file until Write is called.
class SettingsFileTest : public Tests::SceneFixture {
protected:
    std::filesystem::path Write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Opening it also truncates the file, which lets a loop write one
        // case over another.
        std::ofstream(path) << text;
        return path;
    }
    Tests::TempDirectory directory;
    // Must stay declared after directory: members are initialised in order of declaration, and
    // this initialiser uses it.
    std::filesystem::path path = directory / "gameplay.json";
};

TEST_F(SettingsFileTest, AMissingFileGivesEveryDefaultWithOneWarning) {
    Engine::LogCapture log;
    auto s = GamePlaySettingFile::Load(path);
    ExpectDefaultBall(*s);
    EXPECT_EQ(s->BallShooterSetting().DefaultAmmoSize(), 20);
    EXPECT_FLOAT_EQ(s->BallShooterSetting().MinForceClamp(), 100.0f)
        << "defaults pass the validation unchanged";
    EXPECT_FLOAT_EQ(s->BallShooterSetting().MaxForceClamp(), 175.0f);
    // An assertion that stops the test, because the first line is indexed below.
    ASSERT_EQ(log.Lines().size(), 1u);
    // Together with the count above, this fixes the level: a missing file is a warning, whereas a
    // malformed one is an error.
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Lines()[0].message.find(path.string()), std::string::npos);
}

// Covers three ways to leave something out: a value missing from a given record (moveTime), an
// empty record (boardStateHandlerSetting) and a record that is absent altogether
// (cameraShakerSetting). None of them is worth a log line.
TEST_F(SettingsFileTest, ValuesTheFileLeavesOutKeepTheirDefaults) {
    Engine::LogCapture log;
    auto s = GamePlaySettingFile::Load(
        Write(R"({"ballSetting": {"explosiveLimit": 7, "moveAnimationCurve": "linear"},
                                                 "boardStateHandlerSetting": {}})"));
    EXPECT_EQ(s->BallSetting().ExplosiveLimit(), 7);
    EXPECT_FLOAT_EQ(s->BallSetting().MoveTime(), 1.0f);
    EXPECT_FLOAT_EQ(s->BoardStateHandlerSetting().OnBoardDestroyedDelayTime(), 5.0f);
    EXPECT_FLOAT_EQ(s->CameraShakerSetting().ShakeAmount(), 0.2f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsFileTest, AMalformedFileIsReportedWithWhereAndGivesTheDefaults) {
    struct Case {
        const char* text;
        const char* where;
    };
    // The first text has its stray comma after a newline, so the report must count lines to reach
    // 2. The last is well-formed JSON with the wrong kind of value at the top, so the message is
    // searched for "top" and not for a line number.
    const Case cases[] = {
        {"{\n  \"ballSetting\": {\"explosiveLimit\": 7,}\n}", "line 2"},
        {"{\"ballSetting\": {\"explosiveLimit\": 7}", "line 1"},
        {"", "line 1"},
        {"[1, 2, 3]", "top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::LogCapture log;
        auto s = GamePlaySettingFile::Load(Write(c.text));
        // The first two texts give explosiveLimit as 7 before the syntax breaks, yet 5 is
        // expected: nothing is taken from a file that does not parse completely.
        ExpectDefaultBall(*s);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Lines().size(), 1u);
        const std::string line = log.Errors()[0];
        EXPECT_NE(line.find(path.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.where), std::string::npos) << line;
    }
}

TEST(SettingsReaderTest, EachUnusableValueIsReportedOnceAndKeepsItsDefault) {
    struct Case {
        const char* json;
        std::string warning;
    };
    // Each row holds one fault, and whatever else it contains must pass without a message. A
    // warning gives the source name, then the record and value as a dotted path. Curve keys are
    // counted from 0, so "key 1" in the curve row is the second entry, "up".
    const Case cases[] = {
        {R"({"ballSetting": {"moveTime": "slow", "moveAnimationCurve": "linear"}})",
         "test.json: ballSetting.moveTime: expected a number, found a string; using the default 1."},
        {R"({"ballSetting": {"explosiveLimit": 4.5, "moveAnimationCurve": "linear"}})",
         "test.json: ballSetting.explosiveLimit: expected an integer, found a number; using the default 5."},
        {R"({"ballsSpawnerSetting": {"xBoundary": [1, 2, 3]}})",
         "test.json: ballsSpawnerSetting.xBoundary: expected an array of 2 numbers, found an array of 3 "
         "values; "
         "using the default."},
        {R"({"ballShooterSetting": {"forceMode": "Push"}})",
         "test.json: ballShooterSetting.forceMode: \"Push\" is not one of Force, Impulse, VelocityChange, "
         "Acceleration; using the default Force."},
        {R"({"aimArrowSetting": {"shootableColor": "mauve-ish"}})",
         "test.json: aimArrowSetting.shootableColor: \"mauve-ish\" is not a colour name or #RRGGBB; using "
         "the "
         "default."},
        {R"({"ballSetting": {"moveAnimationCurve": [[0, 0], "up"]}})",
         "test.json: ballSetting.moveAnimationCurve: key 1 is not [time, value], [time, value, inTangent, "
         "outTangent] or an object of those; using the default curve."},
        {R"({"coinSpawnerSetting": 3})", "test.json: coinSpawnerSetting: expected an object of values, found "
                                         "an integer; using the defaults of "
                                         "coinSpawnerSetting."},
        {R"({"ballSettings": {"explosiveLimit": 7}})",
         "test.json: ballSettings: unknown settings record; it is ignored."},
        {R"({"ballSetting": {"explosiveLimt": 7, "moveAnimationCurve": "linear"}})",
         "test.json: ballSetting.explosiveLimt: unknown value name; it is ignored."},
        {R"({"ballSetting": {"explosiveLimit": 500, "moveAnimationCurve": "linear"}})",
         "test.json: ballSetting.explosiveLimit: 500 is outside 1 to 100; using 100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Engine::LogCapture log;
        auto s = Parse(c.json);
        // Comparing the full list fixes the exact wording as well as the number of warnings, so
        // rewording a message in the reader means editing the table.
        EXPECT_EQ(log.Warnings(), (std::vector<std::string>{c.warning}));
        EXPECT_EQ(log.Lines().size(), 1u);
        // These checks hold for every row, because no row supplies a usable value for any of the
        // five. They also show that a fault in one record leaves the others at their defaults.
        EXPECT_FLOAT_EQ(s->BallSetting().MoveTime(), 1.0f);
        EXPECT_EQ(s->BallShooterSetting().ForceMode(), Engine::ForceMode::Force);
        EXPECT_EQ(s->BallsSpawnerSetting().XBoundary(), Engine::Vector2(-2.0f, 2.0f));
        EXPECT_EQ(s->AimArrowSetting().ShootableColor(), Engine::Color::White());
        EXPECT_EQ(s->CoinSpawnerSetting().RewardAmount(), 1);
    }
    // An integer outside the range moves to the nearest bound, so 500 becomes 100, while a value
    // of the wrong type is discarded, so 4.5 becomes the default 5 and is not rounded to 4.
    EXPECT_EQ(Parse(R"({"ballSetting": {"explosiveLimit": 500}})")->BallSetting().ExplosiveLimit(), 100);
    EXPECT_EQ(Parse(R"({"ballSetting": {"explosiveLimit": 4.5}})")->BallSetting().ExplosiveLimit(), 5);
}

TEST(SettingsReaderTest, EveryKindOfValueIsRead) {
    Engine::LogCapture log;
    // Mixes the accepted spellings: a curve key as an array with tangents beside one as an object
    // without them, whole numbers where a float is stored, and colours as an array or as hex
    // digits.
    auto s = Parse(R"({
        "ballSetting": {"moveAnimationCurve": [[0, 0, 0, 2], {"time": 1, "value": 1}], "increaseSizeTime": 1},
        "ballShooterSetting": {"forceMode": "VelocityChange", "barrelPosition": [1, 2, 3], "defaultAmmoSize": 9},
        "ballsSpawnerSetting": {"zBoundary": [-1, 1.5]},
        "aimArrowSetting": {"shootableColor": [0.5, 0.25, 1], "disableColor": "#FF000080"},
        "coinMovementSetting": {"rotateAxis": [1, 0, 0]}
    })");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(s->BallSetting().MoveAnimationCurve().Keys().size(), 2u);
    EXPECT_FLOAT_EQ(s->BallSetting().MoveAnimationCurve().Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(s->BallSetting().IncreaseSizeTime(), 1.0f);
    EXPECT_EQ(s->BallShooterSetting().ForceMode(), Engine::ForceMode::VelocityChange);
    EXPECT_EQ(s->BallShooterSetting().BarrelPosition(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(s->BallShooterSetting().DefaultAmmoSize(), 9);
    EXPECT_EQ(s->BallsSpawnerSetting().ZBoundary(), Engine::Vector2(-1.0f, 1.5f));
    // The array has three components, so alpha is filled in as 1.
    EXPECT_EQ(s->AimArrowSetting().ShootableColor(), Engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(s->AimArrowSetting().DisableColor().r, 1.0f);
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(s->AimArrowSetting().DisableColor().a, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(s->CoinMovementSetting().RotateAxis(), Engine::Vector3(1, 0, 0));
}

TEST(SettingsValidationTest, LoadingClampsTheMinimumsIntoTheirRanges) {
    struct Case {
        const char* json;
        float minForce;
        float minSize;
    };
    // In the first row a minimum of 8 exceeds the maximum of 3 and comes down to 3; in the second,
    // 2 is already in range and stays. The third brings 40 down to 2.5 in the same way. The column
    // a row does not set holds that record's default, 100 or 0.
    const Case cases[] = {
        {R"({"ballShooterSetting": {"minForceClamp": 8, "maxForceClamp": 3}})", 3.0f, 0.0f},
        {R"({"ballShooterSetting": {"minForceClamp": 2, "maxForceClamp": 3}})", 2.0f, 0.0f},
        {R"({"forceLineSetting": {"minSizeClamp": 40, "maxSizeClamp": 2.5}})", 100.0f, 2.5f},
        {R"({"forceLineSetting": {"minSizeClamp": 1, "maxSizeClamp": 2.5}})", 100.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Engine::LogCapture log;
        auto s = Parse(c.json);
        EXPECT_TRUE(log.Lines().empty()) << "validation clamps silently";
        EXPECT_FLOAT_EQ(s->BallShooterSetting().MinForceClamp(), c.minForce);
        EXPECT_FLOAT_EQ(s->ForceLineSetting().MinSizeClamp(), c.minSize);
    }
    // A negative minimum ends at 0 (the file's range check gets there first and says so).
    Engine::LogCapture log;
    // Here -2 becomes 0 with a warning, unlike the rows above, where a minimum over its maximum is
    // lowered without one.
    auto s = Parse(R"({"ballShooterSetting": {"minForceClamp": -2, "maxForceClamp": 5}})");
    EXPECT_FLOAT_EQ(s->BallShooterSetting().MinForceClamp(), 0.0f);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(SettingsAssetTest, TheShippedFileLoadsCleanlyAndIsTuned) {
    Engine::LogCapture log;
    auto s = Content::GamePlayAsset::Load();
    EXPECT_TRUE(log.Lines().empty()) << (log.Lines().empty() ? "" : log.Lines()[0].message);
    EXPECT_FALSE(s->BallSetting().MoveAnimationCurve().Empty()) << "a move needs a curve to arrive";
    EXPECT_NEAR(s->BallSetting().MoveAnimationCurve().Evaluate(1.0f), 1.0f, 1e-5f);
    // Only the order of minimum and maximum is checked, not the tuned numbers, so the asset can be
    // retuned without editing this test.
    EXPECT_LE(s->BallShooterSetting().MinForceClamp(), s->BallShooterSetting().MaxForceClamp());
    EXPECT_LE(s->BallsSpawnerSetting().MinRandomBalls(), s->BallsSpawnerSetting().MaxRandomBalls());
}

TEST(MainSceneInstallerTest, HandsOutTheOneSharedAsset) {
    auto asset = Parse(R"({"ballSetting": {"explosiveLimit": 9}})");
    MainGame::Settings::MainSceneInstaller installer;
    // The installer can be read before an asset is set; it then serves a record of defaults, hence
    // 5 and not the 9 parsed above.
    EXPECT_EQ(installer.GamePlaySetting().BallSetting().ExplosiveLimit(), 5) << "defaults until one is set";
    installer.SetGamePlaySetting(asset);
    // Addresses are compared because equal values would also pass for a copy.
    EXPECT_EQ(&installer.GamePlaySetting().BallSetting(), &asset->BallSetting())
        << "the record itself, not a copy";
}

} // namespace
