#pragma once

#include <string>
#include <utility>
#include <vector>

namespace wirasta {

// A report as printed: a header on every page, the figures once, then a
// table whose header repeats on every page it runs over.
struct ReportDocument {
  std::string organization;
  std::string title;    // "Laporan Transaksi"
  std::string range;    // "1 Mar 2027 – 31 Mar 2027"
  std::string made_at;  // "Dibuat 17 Des 2026 08:35"
  std::vector<std::pair<std::string, std::string>> figures;  // label, value
  std::string table_title;
  std::vector<std::string> columns;  // the first holds names, the others numbers
  std::vector<std::vector<std::string>> rows;
};

// A4 portrait PDF bytes, text laid out with pango (so any script the fonts
// cover is written as given).
std::string render_report_pdf(const ReportDocument& document);

}  // namespace wirasta
