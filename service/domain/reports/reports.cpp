/*
 * Lists the report kinds and dispatches a ReportQuery to the figures function for its kind. The
 * result is wrapped in the JSON shape shared by all reports.
 */
#include "domain/reports/reports.h"

#include "domain/reports/report_sources.h"
#include "http/api_error.h"

namespace wirasta {

const std::vector<ReportKind>& report_kinds() {
  // The list is built once on first use, so the pointers returned by find_report_kind point into
  // it and stay valid.
  static const std::vector<ReportKind> kinds = {
      {"operational", "Operasional", "operasional"}, {"attendance", "Absensi", "absensi"},
      {"jobs", "Pekerjaan", "pekerjaan"},             {"kasbon", "Kasbon", "kasbon"},
      {"payroll", "Gaji", "gaji"},                    {"transactions", "Transaksi", "transaksi"},
  };
  return kinds;
}

const ReportKind* find_report_kind(std::string_view key) {
  for (const ReportKind& kind : report_kinds()) {
    if (kind.key == key) return &kind;
  }
  return nullptr;
}

nlohmann::json build_report(Database& db, const ReportQuery& query) {
  KindFigures figures;
  if (query.kind == "attendance") {
    figures = attendance_figures(db, query);
  } else if (query.kind == "jobs") {
    figures = job_figures(db, query);
  } else if (query.kind == "kasbon") {
    figures = kasbon_figures(db, query);
  } else if (query.kind == "payroll") {
    figures = payroll_figures(db, query);
  } else if (query.kind == "operational") {
    figures = operational_figures(db, query);
  } else if (query.kind == "transactions") {
    figures = transaction_figures(db, query);
  } else {
    // A kind without a branch here is a 404 even if report_kinds lists it; each of the six listed
    // keys has a branch.
    throw ApiError::not_found("Laporan ini belum tersedia.");
  }
  nlohmann::json report = {{"kind", query.kind},           {"from", query.from},
                           {"to", query.to},               {"today", query.today},
                           {"totals", figures.totals},     {"employees", figures.employees}};
  // series is only added for kinds that set one, so the key is absent rather than null.
  if (!figures.series.is_null()) report["series"] = figures.series;
  return report;
}

}  // namespace wirasta
