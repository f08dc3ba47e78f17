#include "domain/reports/report_sources.h"

namespace wirasta {

// The cash view. Only the counter's takings have a source in this service so
// far; the figures of jobs, cash advances and payroll are left out of the
// answer (not sent as 0) until their records exist, and so is `result`, which
// needs them.
KindFigures operational_figures(Database& db, const ReportQuery& query) {
  ReportQuery takings_query = query;
  takings_query.filters.payment_type.reset();
  const KindFigures sales = transaction_figures(db, takings_query);
  const nlohmann::json& t = sales.totals;
  KindFigures figures;
  figures.totals = {{"storeSales", t["cashTotal"].get<std::int64_t>() + t["nonCashTotal"].get<std::int64_t>() +
                                       t["depositTotal"].get<std::int64_t>()}};
  return figures;
}

}  // namespace wirasta
