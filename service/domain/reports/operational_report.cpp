#include "domain/reports/report_sources.h"

namespace wirasta {

// The cash view. Only the counter's takings have a source in this service so
// far; the figures of jobs, cash advances and payroll are left out of the
// answer (not sent as 0) until their records exist, and so is `result`, which
// needs them. Takings count every payment type; the sum reads only the
// payments' summary index unless a filter names a branch or person.
KindFigures operational_figures(Database& db, const ReportQuery& query) {
  SqlFilter filter;
  filter.add("t.employee_id = ?", query.filters.employee_id);
  filter.add("t.branch_id = ?", query.filters.branch_id);
  filter.add("t.employee_id IN (SELECT id FROM employees WHERE role_id = ?)", query.filters.role_id);
  const auto takings = db.query_one(
      "SELECT COALESCE(SUM(t.amount), 0) FROM transactions t WHERE t.organization_id = ? AND t.local_date >= ?"
      " AND t.local_date <= ? AND t.status = 'posted'" +
          filter.sql,
      filter.after({query.organization_id, query.from, query.to}));
  KindFigures figures;
  figures.totals = {{"storeSales", takings->integer(0)}};
  return figures;
}

}  // namespace wirasta
