#include "domain/reports/report_sources.h"

namespace wirasta {

// The cash view. Takings count every payment type; the sum reads only the
// payments' summary index unless a filter names a branch or person. Job
// revenue is the jobs report's own figure over the jobs that count toward pay
// (a job status filter does not narrow the cash view); the cash advance
// figures are the kasbon report's, the net salary paid the payroll report's.
// Expenses are that salary and the advances paid out.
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
  ReportQuery counted_jobs = query;
  counted_jobs.filters.job_status.reset();
  KindFigures figures;
  const nlohmann::json kasbon = kasbon_figures(db, query).totals;
  const std::int64_t store_sales = takings->integer(0);
  const std::int64_t salary_paid = net_salary_paid(db, query);
  const std::int64_t manual_payments = kasbon["manualPayments"];
  const std::int64_t expenses = salary_paid + kasbon["disbursements"].get<std::int64_t>();
  figures.totals = {{"storeSales", store_sales},
                    {"jobRevenue", job_figures(db, counted_jobs).totals["jobRevenue"]},
                    {"netSalaryPaid", salary_paid},
                    {"manualKasbonPayments", manual_payments},
                    {"outstandingKasbon", kasbon["outstanding"]},
                    {"expenses", expenses},
                    {"result", store_sales + manual_payments - expenses}};
  return figures;
}

}  // namespace wirasta
