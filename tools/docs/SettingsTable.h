#pragma once
// SettingsTable: the README's table of the settings file's bounded values, printed from the records' tables
// (SettingField), so the README cannot drift from what the game reads. tests/support/PrintSettingsTable
// prints it; SettingsTableTest checks the README holds it.

#include <string>

namespace Tools::Docs {

/// The Markdown table, header included, one line a record that has a bounded value, each line ending in a
/// newline: `| record | bounded values |`, the bounded values in the file's order, neighbours of equal bounds
/// named together ("`a` and `b` 0 to 10"), then the record's note after a semicolon.
std::string SettingsBoundsTable();

} // namespace Tools::Docs
