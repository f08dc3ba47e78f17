/*
 * Builds the transactions report from posted transactions within the range. One SqlFilter and one
 * FROM/WHERE clause are shared by the per-cashier query and the weekly series query, so both see
 * the same rows. totals_of maps the four kTotals columns to JSON. The report totals are summed
 * from the per-cashier rows, and cashiers are sorted by display name, then id.
 */
#include <algorithm>
#include <tuple>

#include "domain/reports/report_range.h"
#include "domain/reports/report_sources.h"

namespace wirasta {

namespace {

// Computes a count plus one sum per payment type; COALESCE turns a type with no rows into 0
// instead of NULL.
constexpr const char* kTotals =
    "COUNT(*), COALESCE(SUM(CASE WHEN t.payment_type = 'cash' THEN t.amount END), 0),"
    " COALESCE(SUM(CASE WHEN t.payment_type = 'non_cash' THEN t.amount END), 0),"
    " COALESCE(SUM(CASE WHEN t.payment_type = 'deposit' THEN t.amount END), 0)";

// Reads the four kTotals columns starting at column `first`.
nlohmann::json totals_of(const Row& row, std::size_t first) {
  return {{"count", row.integer(first)},
          {"cashTotal", row.integer(first + 1)},
          {"nonCashTotal", row.integer(first + 2)},
          {"depositTotal", row.integer(first + 3)}};
}

}  // namespace

// Posted payments only: per cashier in one grouped pass (the totals add those
// up), names looked up per cashier rather than joined. The weekly series exists when the range lies in one month: week n holds days
// 7(n-1)+1 … 7n, the last week runs to the month's end.
KindFigures transaction_figures(Database& db, const ReportQuery& query) {
  SqlFilter filter;
  filter.add("t.employee_id = ?", query.filters.employee_id);
  filter.add("t.branch_id = ?", query.filters.branch_id);
  filter.add("t.employee_id IN (SELECT id FROM employees WHERE role_id = ?)", query.filters.role_id);
  filter.add("t.payment_type = ?", query.filters.payment_type);
  const std::string from_where =
      " FROM transactions t WHERE t.organization_id = ? AND t.local_date >= ? AND t.local_date <= ?"
      " AND t.status = 'posted'" +
      filter.sql;
  // Filter values must come after organization, from and to, in the same order the conditions were
  // added.
  const auto params = filter.after({query.organization_id, query.from, query.to});

  KindFigures figures;
  std::int64_t count = 0, cash = 0, non_cash = 0, deposit = 0;
  // The columns are 0 employee id, 1 display name, and 2 to 5 the kTotals values.
  for (const Row& row : db.query("SELECT t.employee_id, (SELECT name FROM employees WHERE id = t.employee_id), " +
                                     std::string(kTotals) + from_where + " GROUP BY t.employee_id",
                                 params)) {
    nlohmann::json employee = {{"employeeId", row.text(0)}, {"displayName", row.text(1)}};
    employee.update(totals_of(row, 2));
    figures.employees.push_back(std::move(employee));
    count += row.integer(2);
    cash += row.integer(3);
    non_cash += row.integer(4);
    deposit += row.integer(5);
  }
  // Ties on display name fall back to the employee id, so equal names keep a fixed order.
  std::sort(figures.employees.begin(), figures.employees.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return std::tie(a["displayName"].get_ref<const std::string&>(), a["employeeId"].get_ref<const std::string&>()) <
           std::tie(b["displayName"].get_ref<const std::string&>(), b["employeeId"].get_ref<const std::string&>());
  });
  figures.totals = {{"count", count}, {"cashTotal", cash}, {"nonCashTotal", non_cash}, {"depositTotal", deposit}};

  // A matching YYYY-MM prefix means the range lies within one month.
  if (query.from.substr(0, 7) == query.to.substr(0, 7)) {
    // This rounds up: 31 days gives (31+6)/7 = 5 weeks, and 28 days gives 4.
    const int weeks = (days_in_month_of(query.from) + 6) / 7;
    std::vector<std::int64_t> week_totals(static_cast<std::size_t>(weeks), 0);
    for (const Row& row : db.query(
             "SELECT (CAST(substr(t.local_date, 9, 2) AS INTEGER) - 1) / 7, SUM(t.amount)" + from_where + " GROUP BY 1",
             params)) {
      const auto week = static_cast<std::size_t>(row.integer(0));
      // Weeks with no matching transactions keep 0, including weeks outside a range shorter than
      // the month.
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
