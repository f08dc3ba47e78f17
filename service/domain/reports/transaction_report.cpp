#include "domain/reports/report_range.h"
#include "domain/reports/report_sources.h"

namespace wirasta {

namespace {

constexpr const char* kTotals =
    "COUNT(*), COALESCE(SUM(CASE WHEN t.payment_type = 'cash' THEN t.amount END), 0),"
    " COALESCE(SUM(CASE WHEN t.payment_type = 'non_cash' THEN t.amount END), 0),"
    " COALESCE(SUM(CASE WHEN t.payment_type = 'deposit' THEN t.amount END), 0)";

nlohmann::json totals_of(const Row& row, std::size_t first) {
  return {{"count", row.integer(first)},
          {"cashTotal", row.integer(first + 1)},
          {"nonCashTotal", row.integer(first + 2)},
          {"depositTotal", row.integer(first + 3)}};
}

}  // namespace

// Posted payments only. The weekly series exists when the range lies in one
// month: week n holds days 7(n-1)+1 … 7n, the last week runs to the month's end.
KindFigures transaction_figures(Database& db, const ReportQuery& query) {
  SqlFilter filter;
  filter.add("t.employee_id = ?", query.filters.employee_id);
  filter.add("t.branch_id = ?", query.filters.branch_id);
  filter.add("e.role_id = ?", query.filters.role_id);
  filter.add("t.payment_type = ?", query.filters.payment_type);
  const std::string from_where =
      " FROM transactions t JOIN employees e ON e.id = t.employee_id"
      " WHERE t.organization_id = ? AND t.local_date >= ? AND t.local_date <= ? AND t.status = 'posted'" +
      filter.sql;
  const auto params = filter.after({query.organization_id, query.from, query.to});

  KindFigures figures;
  figures.totals = totals_of(*db.query_one(std::string("SELECT ") + kTotals + from_where, params), 0);
  for (const Row& row : db.query("SELECT t.employee_id, e.name, " + std::string(kTotals) + from_where +
                                     " GROUP BY t.employee_id ORDER BY e.name, t.employee_id",
                                 params)) {
    nlohmann::json employee = {{"employeeId", row.text(0)}, {"displayName", row.text(1)}};
    employee.update(totals_of(row, 2));
    figures.employees.push_back(std::move(employee));
  }

  if (query.from.substr(0, 7) == query.to.substr(0, 7)) {
    const int weeks = (days_in_month_of(query.from) + 6) / 7;
    std::vector<std::int64_t> week_totals(static_cast<std::size_t>(weeks), 0);
    for (const Row& row : db.query(
             "SELECT (CAST(substr(t.local_date, 9, 2) AS INTEGER) - 1) / 7, SUM(t.amount)" + from_where + " GROUP BY 1",
             params)) {
      const auto week = static_cast<std::size_t>(row.integer(0));
      if (week < week_totals.size()) week_totals[week] = row.integer(1);
    }
    figures.series = nlohmann::json::array();
    for (std::size_t i = 0; i < week_totals.size(); ++i) {
      figures.series.push_back({{"label", "M" + std::to_string(i + 1)}, {"total", week_totals[i]}});
    }
  }
  return figures;
}

}  // namespace wirasta
