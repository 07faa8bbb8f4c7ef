#pragma once
// ReportPage: the balancing report's two files. report.html is one self-contained page (inline CSS and SVG,
// no script, nothing fetched); report.json holds the same numbers and every game's record, and
// nothing that depends on how the games were played (the time taken, the workers): the same games give the
// same file byte for byte.

#include "tools/report/ReportData.h"
#include "tools/report/SettingsSweep.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tools::Report {

struct Report {
    int gamesPerRun = 0;
    std::uint64_t seed = 1;
    std::string player;            ///< "simple" or "smart"
    int simulation = 0;            ///< the game's simulation version (Replay::SimulationVersion)
    double wallSeconds = 0.0;      ///< time taken to play every run (on the page only: it differs every time)
    int jobs = 1;                  ///< worker processes that played the games (on the page only)
    std::vector<RunSummary> runs;  ///< the settings, then the compared settings (when given); or the sweep's
                                   ///< points, the last axis's values the inner loop
    std::vector<SweepAxis> sweeps; ///< the swept settings, when the report is a sweep
};

std::string ReportHtml(const Report& report);
/// The JSON text; a settings path that is not valid UTF-8 is written with U+FFFD in place of its bad bytes.
std::string ReportJson(const Report& report);

} // namespace Tools::Report
