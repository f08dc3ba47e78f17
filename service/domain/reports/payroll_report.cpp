#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "domain/payroll/payroll_periods.h"
#include "domain/reports/report_sources.h"

namespace wirasta {

namespace {

const char* const kPayFields[] = {"gross", "net", "commission", "mealAllowance", "bonus", "kasbonDeduction",
                                  "otherDeductions"};

nlohmann::json zero_pay() {
  nlohmann::json figures = nlohmann::json::object();
  for (const char* field : kPayFields) figures[field] = 0;
  return figures;
}

std::int64_t number(const nlohmann::json& line, const char* field) { return line.value(field, std::int64_t{0}); }

void add_line(nlohmann::json& figures, const nlohmann::json& line) {
  const std::int64_t add[] = {number(line, "gross"),
                              number(line, "net"),
                              number(line, "jobEmployeeShare"),
                              number(line, "mealAllowance"),
                              number(line, "bonus") + number(line, "transactionBonus"),
                              number(line, "kasbonDeduction"),
                              number(line, "otherDeduction") + number(line, "attendanceDeduction")};
  std::size_t i = 0;
  for (const char* field : kPayFields) figures[field] = figures[field].get<std::int64_t>() + add[i++];
}

// The employees a branch or role filter keeps; nothing when neither is set.
std::optional<std::set<std::string>> kept_employees(Database& db, const ReportQuery& query) {
  const auto& f = query.filters;
  if (!f.branch_id && !f.role_id) return std::nullopt;
  SqlFilter filter;
  filter.add("branch_id = ?", f.branch_id);
  filter.add("role_id = ?", f.role_id);
  std::set<std::string> ids;
  for (const Row& row :
       db.query("SELECT id FROM employees WHERE organization_id = ?" + filter.sql, filter.after({query.organization_id}))) {
    ids.insert(row.text(0));
  }
  return ids;
}

// Paid on a day of the range: a month's pay goes out early in the next, so
// this is a different set of periods from those whose month the range covers.
bool paid_within(const PayrollPeriod& period, const ReportQuery& query) {
  if (period.status != "paid" || !period.paid_at) return false;
  const auto at = parse_instant(*period.paid_at);
  if (!at) return false;
  const std::string day = local_date(*at, query.zone);
  return day >= query.from && day <= query.to;
}

}  // namespace

// The lines of the range's periods that are not cancelled (a paid period's
// as they were paid), from the one pay-line function.
KindFigures payroll_figures(Database& db, const ReportQuery& query) {
  const auto kept = kept_employees(db, query);
  KindFigures figures;
  figures.totals = zero_pay();
  figures.totals["periodCount"] = 0;
  std::map<std::string, nlohmann::json> by_employee;
  for (const PeriodLines& found : lines_of_periods(
           db, *query.clock, query.organization_id,
           [&](const PayrollPeriod& p) { return p.from <= query.to && p.to >= query.from; },
           query.filters.employee_id)) {
    figures.totals["periodCount"] = figures.totals["periodCount"].get<std::int64_t>() + 1;
    for (const nlohmann::json& line : found.lines) {
      const std::string id = line.value("employeeId", "");
      if (kept && !kept->count(id)) continue;
      add_line(figures.totals, line);
      auto [it, added] = by_employee.try_emplace(id, zero_pay());
      if (added) {
        it->second["employeeId"] = id;
        it->second["displayName"] = line.value("employeeDisplayName", "");
      }
      add_line(it->second, line);
    }
  }
  for (auto& [id, employee] : by_employee) figures.employees.push_back(std::move(employee));
  std::sort(figures.employees.begin(), figures.employees.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return std::tie(a["displayName"].get_ref<const std::string&>(), a["employeeId"].get_ref<const std::string&>()) <
           std::tie(b["displayName"].get_ref<const std::string&>(), b["employeeId"].get_ref<const std::string&>());
  });
  return figures;
}

// The net of the periods marked paid on a day of the range, as they were
// paid, whichever month they pay.
std::int64_t net_salary_paid(Database& db, const ReportQuery& query) {
  const auto kept = kept_employees(db, query);
  std::int64_t net = 0;
  for (const PeriodLines& found : lines_of_periods(
           db, *query.clock, query.organization_id, [&](const PayrollPeriod& p) { return paid_within(p, query); },
           query.filters.employee_id)) {
    for (const nlohmann::json& line : found.lines) {
      if (kept && !kept->count(line.value("employeeId", ""))) continue;
      net += number(line, "net");
    }
  }
  return net;
}

}  // namespace wirasta
