#pragma once
// ReportPage: report.html, the balancing report's page: one self-contained file (inline CSS and SVG, no
// script, nothing fetched). report.json is ReportJson's.

#include "tools/report/ReportData.h"

#include <string>

namespace Tools::Report {

/// The page; its figures are those of report.json (ReportJson), with the time taken and the workers.
std::string ReportHtml(const Report& report);

} // namespace Tools::Report
