// Prints the README's table of the settings file's bounded values from the records' tables, to paste into
// README.md after a setting's bounds change (SettingsTableTest fails until the README holds it).

#include "tools/docs/SettingsTable.h"

#include <iostream>

int main() {
    std::cout << Tools::Docs::SettingsBoundsTable();
    return std::cout ? 0 : 1;
}
