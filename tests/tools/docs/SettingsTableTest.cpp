// The README's table of the settings file's bounds is the one the records' tables give: a bound changed in a
// record's table and not in the README (or the other way round) fails here, with the table to paste.

#include "tools/docs/SettingsTable.h"

#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The README's table that starts with the generated header line, up to the first line that is not a row.
std::vector<std::string> ReadmeTable(const std::string& header) {
    const auto readme =
        Lines(Tests::ReadFile(std::filesystem::path(SLINGMERGE_ASSET_DIR).parent_path() / "README.md"));
    std::vector<std::string> table;
    for (std::size_t i = 0; i < readme.size(); ++i)
        if (readme[i] == header) {
            for (std::size_t j = i; j < readme.size() && readme[j].starts_with("|"); ++j)
                table.push_back(readme[j]);
            break;
        }
    return table;
}

TEST(SettingsTableTest, TheReadmeHoldsTheTableOfBoundsTheRecordsGive) {
    const auto expected = Lines(Tools::Docs::SettingsBoundsTable());
    ASSERT_GE(expected.size(), 3u) << "a header, its rule and at least one record";
    const auto readme = ReadmeTable(expected[0]);
    ASSERT_FALSE(readme.empty()) << "README.md has no line '" << expected[0] << "'";
    std::string hint;
    for (std::size_t i = 0; i < std::max(readme.size(), expected.size()) && hint.empty(); ++i) {
        const std::string has = i < readme.size() ? readme[i] : "(nothing)";
        const std::string wants = i < expected.size() ? expected[i] : "(nothing)";
        if (has != wants)
            hint = "row " + std::to_string(i + 1) + " of the table:\n  README.md has: " + has +
                   "\n  the tables give: " + wants;
    }
    EXPECT_EQ(hint, "") << "\nREADME.md's table of settings bounds differs from the records' tables; "
                           "build/release/tests/print_settings_table prints the table to put in its place:\n"
                        << Tools::Docs::SettingsBoundsTable();
}

TEST(SettingsTableTest, NeighboursOfEqualBoundsAreNamedTogether) {
    const std::string table = Tools::Docs::SettingsBoundsTable();
    for (const char* row : {"`minRandomBalls` and `maxRandomBalls` 1 to 50, `maxExplosiveSpawn` 0 to 10",
                            "`shakeDuration`, `shakeAmount` and `decreaseFactor` 0 to 100",
                            "`rotateSpeed` 0 to 100, `bounceTime` and `goUpTime` 0.01 to 10"})
        EXPECT_NE(table.find(row), std::string::npos) << row << "\n" << table;
    EXPECT_EQ(table.find("aimArrowSetting"), std::string::npos) << "a record without bounds has no row";
}

} // namespace
