#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "domain/reports/report_pdf.h"
#include "domain/reports/reports.h"

namespace wirasta {

// 1500000 → "Rp1.500.000", -2500 → "-Rp2.500" (as the client writes Rupiah).
std::string format_rupiah(std::int64_t amount);
// 2024-02-29 → "29 Feb 2024".
std::string format_report_date(const std::string& date);

// The printed form of a report built by build_report(): the same figures,
// labels and order the reports screen shows.
ReportDocument report_document(const nlohmann::json& report, const ReportKind& kind, const std::string& organization,
                               const std::string& made_at);

}  // namespace wirasta
