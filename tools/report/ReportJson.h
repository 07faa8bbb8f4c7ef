#pragma once
// ReportJson: report.json, the balancing report's numbers and every game's record for tools and diffs. It
// holds nothing that depends on how the games were played (the time taken, the workers): the same games give
// the same file byte for byte.

#include "tools/report/ReportData.h"

#include <string>

namespace Tools::Report {

/// The JSON text; a settings path that is not valid UTF-8 is written with U+FFFD in place of its bad bytes.
std::string ReportJson(const Report& report);

} // namespace Tools::Report
