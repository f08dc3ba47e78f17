#include "domain/jobs/jobs.h"
#include "domain/reports/report_sources.h"

namespace wirasta {

// The range's jobs that count toward pay, or those of `jobStatus`. Totals from
// the jobs' fees; per employee from their assignments. The company's share is
// what the employees' shares leave of the fee, so the two add up exactly.
KindFigures job_figures(Database& db, const ReportQuery& query) {
  const auto& f = query.filters;
  SqlFilter jobs;
  jobs.add("j.status = ?", f.job_status);
  jobs.add("j.branch_id = ?", f.branch_id);
  jobs.add("EXISTS (SELECT 1 FROM job_assignments x WHERE x.job_id = j.id AND x.employee_id = ?)", f.employee_id);
  jobs.add(
      "EXISTS (SELECT 1 FROM job_assignments x JOIN employees e ON e.id = x.employee_id"
      " WHERE x.job_id = j.id AND e.role_id = ?)",
      f.role_id);
  const std::string counted = f.job_status ? "" : std::string(" AND ") + kJobCountsTowardPay;
  const std::string job_where =
      " WHERE j.organization_id = ? AND j.local_date >= ? AND j.local_date <= ?" + counted + jobs.sql;
  const std::vector<SqlValue> range = {query.organization_id, query.from, query.to};

  KindFigures figures;
  const Row totals = *db.query_one(
      "SELECT COUNT(*), COALESCE(SUM(j.gross_labor_amount), 0), COALESCE(SUM(j.employee_share_amount), 0) FROM jobs j" +
          job_where,
      jobs.after(range));
  figures.totals = {{"jobCount", totals.integer(0)},
                    {"jobRevenue", totals.integer(1)},
                    {"employeeShare", totals.integer(2)},
                    {"companyShare", totals.integer(1) - totals.integer(2)}};

  // Only the named employee's (or role's) own assignments of those jobs.
  SqlFilter people;
  people.add("a.employee_id = ?", f.employee_id);
  people.add("a.employee_id IN (SELECT id FROM employees WHERE role_id = ?)", f.role_id);
  auto params = jobs.after(range);
  params.insert(params.end(), people.params.begin(), people.params.end());
  for (const Row& row : db.query(
           "SELECT a.employee_id, e.name, COUNT(*), SUM(a.allocated_amount), SUM(a.employee_share_amount)"
           " FROM jobs j JOIN job_assignments a ON a.job_id = j.id JOIN employees e ON e.id = a.employee_id" +
               job_where + people.sql + " GROUP BY a.employee_id ORDER BY e.name, a.employee_id",
           params)) {
    figures.employees.push_back({{"employeeId", row.text(0)},
                                 {"displayName", row.text(1)},
                                 {"jobCount", row.integer(2)},
                                 {"allocatedAmount", row.integer(3)},
                                 {"employeeShare", row.integer(4)},
                                 {"companyShare", row.integer(3) - row.integer(4)}});
  }
  return figures;
}

}  // namespace wirasta
