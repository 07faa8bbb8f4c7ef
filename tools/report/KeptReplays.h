#pragma once
// KeptReplays: what a process keeps of the report games it plays, so that the replays of the games the report
// lists are written without playing them again: every record, and the recording of each game that could still
// be listed (FlagCandidateSet of the games this process played; one that drops out never comes back in).

#include "tools/play/GameRecord.h"
#include "tools/replay/ReplayFile.h"
#include "tools/report/ReportData.h"

#include <cstddef>
#include <map>

namespace Tools::Report {

class KeptReplays {
public:
    /// `limit`: the length of each list the report shows (FlagCandidates).
    explicit KeptReplays(std::size_t limit) : candidates(limit) {}
    /// Game `index` (after every game kept before it), its record and its recording.
    void Keep(int index, const Play::GameRecord& record, Replay::Replay replay);
    /// The recording of game `index`; null when it was dropped (or never kept).
    const Replay::Replay* Recording(int index) const;
    /// The record of game `index`; null when it was not played here.
    const Play::GameRecord* Record(int index) const;

private:
    std::map<int, Play::GameRecord> records;
    FlagCandidateSet candidates;
    std::map<int, Replay::Replay> recordings;
};

} // namespace Tools::Report
