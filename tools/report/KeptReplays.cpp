/*
 * Holds records and recordings in maps by game index, with the candidate set deciding which
 * recordings stay.
 */
#include "tools/report/KeptReplays.h"

#include <utility>

namespace Tools::Report {

void KeptReplays::Keep(int index, const Play::GameRecord& record, Replay::Replay replay) {
    records.emplace(index, record);
    recordings.emplace(index, std::move(replay));
    // The new game may itself be among those dropped, so its recording must be stored before this
    // loop.
    for (const int dropped : candidates.Add(index, record))
        recordings.erase(dropped);
}

const Replay::Replay* KeptReplays::Recording(int index) const {
    const auto found = recordings.find(index);
    return found == recordings.end() ? nullptr : &found->second;
}

const Play::GameRecord* KeptReplays::Record(int index) const {
    const auto found = records.find(index);
    return found == records.end() ? nullptr : &found->second;
}

} // namespace Tools::Report
