/*
 * Writes the Markdown table of bounded settings straight from the game's own value tables. For
 * each record, BoundedValues gathers the bounded values into groups of equal bounds and Names
 * joins the names in a group. Nothing is kept between calls, and the rows follow the order in
 * which the records are visited.
 */
#include "tools/docs/SettingsTable.h"

#include "game/settings/GamePlaySetting.h"

#include <vector>

namespace Tools::Docs {

namespace {

using MainGame::Settings::SettingValueInfo;

// "`a`", "`a` and `b`", "`a`, `b` and `c`".
std::string Names(const std::vector<const SettingValueInfo*>& group) {
    std::string text;
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (i > 0)
            text += i + 1 == group.size() ? " and " : ", ";
        text.append("`").append(group[i]->name).append("`");
    }
    return text;
}

std::string BoundedValues(std::string_view record) {
    std::vector<std::vector<const SettingValueInfo*>> groups;
    for (const SettingValueInfo& value : MainGame::Settings::GamePlaySetting::Values()) {
        if (value.record != record || !value.bounded)
            continue;
        // Only the latest group is compared, so equal bounds further back start a new group and
        // the order is kept. Values skipped above do not split a group: two equal neighbours with
        // an unbounded one between them are still named together.
        if (!groups.empty() && groups.back().back()->min == value.min &&
            groups.back().back()->max == value.max && groups.back().back()->kind == value.kind)
            groups.back().push_back(&value);
        else
            groups.push_back({&value});
    }
    std::string text;
    for (const auto& group : groups) {
        if (!text.empty())
            text += ", ";
        text += Names(group) + " " + group[0]->BoundText(group[0]->min) + " to " +
                group[0]->BoundText(group[0]->max);
    }
    return text;
}

} // namespace

std::string SettingsBoundsTable() {
    std::string table = "| record | bounded values |\n|---|---|\n";
    MainGame::Settings::GamePlaySetting::ForEachRecord([&](const auto& record) {
        std::string values = BoundedValues(record.name);
        // Leaves only the lambda: this record gets no row, even if it has a note, and the next one
        // is visited.
        if (values.empty())
            return;
        if (!record.note.empty())
            values += "; " + std::string(record.note);
        table.append("| `").append(record.name).append("` | ").append(values).append(" |\n");
    });
    return table;
}

} // namespace Tools::Docs
