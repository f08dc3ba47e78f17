#include "domain/attendance/attendance_records.h"
#include "domain/reports/report_sources.h"

namespace wirasta {

namespace {

// A ledger entry's effect on the balance: repayments are stored positive.
constexpr const char* kSignedAmount =
    "CASE WHEN l.type IN ('manual_payment', 'payroll_deduction') THEN -l.amount ELSE l.amount END";

nlohmann::json kasbon_numbers(const Row& row, std::size_t first) {
  return {{"disbursements", row.integer(first)},
          {"manualPayments", row.integer(first + 1)},
          {"payrollDeductions", row.integer(first + 2)},
          {"outstanding", row.integer(first + 3)}};
}

}  // namespace

// Ledger entries by the organization's day they were booked on; the balance
// owed is every entry booked up to the end of the range. Per employee: those
// with an entry in the range or a balance at its end.
KindFigures kasbon_figures(Database& db, const ReportQuery& query) {
  const auto& f = query.filters;
  SqlFilter filter;
  filter.add("a.employee_id = ?", f.employee_id);
  filter.add("a.branch_id = ?", f.branch_id);
  filter.add("a.employee_id IN (SELECT id FROM employees WHERE role_id = ?)", f.role_id);
  const std::string start = format_instant(local_day_start(query.from, query.zone));
  const std::string end = format_instant(local_day_start(add_days(query.to, 1), query.zone));
  // `start` is a formatted instant, never the request's text.
  const std::string in_range = "l.created_at >= '" + start + "'";
  const std::string sums =
      "COALESCE(SUM(CASE WHEN " + in_range + " AND l.type = 'advance_disbursement' THEN l.amount END), 0),"
      " COALESCE(SUM(CASE WHEN " + in_range + " AND l.type = 'manual_payment' THEN l.amount END), 0),"
      " COALESCE(SUM(CASE WHEN " + in_range + " AND l.type = 'payroll_deduction' THEN l.amount END), 0),"
      " COALESCE(SUM(" + kSignedAmount + "), 0)";
  const std::string from_where =
      " FROM cash_advances a JOIN cash_advance_ledger l ON l.advance_id = a.id JOIN employees e ON e.id = a.employee_id"
      " WHERE a.organization_id = ? AND l.created_at < ?" + filter.sql;
  const auto params = filter.after({query.organization_id, end});

  KindFigures figures;
  figures.totals = kasbon_numbers(*db.query_one("SELECT " + sums + from_where, params), 0);
  for (const Row& row : db.query(
           "SELECT a.employee_id, e.name, " + sums + from_where + " GROUP BY a.employee_id ORDER BY e.name, a.employee_id",
           params)) {
    nlohmann::json numbers = kasbon_numbers(row, 2);
    if (numbers["disbursements"] == 0 && numbers["manualPayments"] == 0 && numbers["payrollDeductions"] == 0 &&
        numbers["outstanding"] == 0) {
      continue;
    }
    nlohmann::json employee = {{"employeeId", row.text(0)}, {"displayName", row.text(1)}};
    employee.update(numbers);
    figures.employees.push_back(std::move(employee));
  }
  return figures;
}

}  // namespace wirasta
