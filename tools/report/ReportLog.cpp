/*
 * Add and Drain pack log lines into JSON text in the process that played, while Take and Say
 * unpack that text in the report's process, count it by message and write the totals.
 */
#include "tools/report/ReportLog.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tools::Report {

void ReportLog::Add(const std::vector<Engine::LogLine>& lines) {
    pending.insert(pending.end(), lines.begin(), lines.end());
}

std::string ReportLog::Drain() {
    if (pending.empty())
        return {};
    nlohmann::json lines = nlohmann::json::array();
    for (const Engine::LogLine& line : pending)
        lines.push_back({static_cast<int>(line.level), line.message});
    pending.clear();
    return lines.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ReportLog::Take(int game, const std::string& notes) {
    // With exceptions off, text that does not parse gives a value that is no array, so Drain's
    // empty text ends here too.
    const nlohmann::json lines = nlohmann::json::parse(notes, nullptr, false);
    if (!lines.is_array())
        return;
    for (const nlohmann::json& line : lines) {
        if (!line.is_array() || line.size() != 2 || !line[0].is_number_integer() || !line[1].is_string())
            continue;
        // The message alone is the key: if it arrives at two levels, the counts are joined and the
        // later level stays.
        Said& said = tally[line[1].get<std::string>()];
        said.level = static_cast<Engine::LogLevel>(std::clamp(line[0].get<int>(), 0, 2));
        ++said.times;
        said.games.insert(game);
    }
}

void ReportLog::Say(int gamesPlayed) const {
    std::vector<std::pair<int, std::string>> order;
    // Take puts a game into every entry it makes, so begin() is valid and gives the lowest game
    // number; equal numbers are then ordered by message.
    for (const auto& [message, said] : tally)
        order.emplace_back(*said.games.begin(), message);
    std::sort(order.begin(), order.end());
    for (const auto& [first, message] : order) {
        const Said& said = tally.at(message);
        Engine::Log::Write(
            said.level, message + " (" +
                            (said.times == 1 ? std::string("once") : std::to_string(said.times) + " times") +
                            " in " + std::to_string(said.games.size()) + " of " +
                            std::to_string(gamesPlayed) + " report games)");
    }
}

} // namespace Tools::Report
