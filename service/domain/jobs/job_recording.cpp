/*
 * Turns checked assignment requests into stored jobs and keeps each job's fee division in step
 * with the database. plan_assignments resolves each requested employee against the organization,
 * the pay scheme in force on the job's date and an optional job rate. It freezes the compensation
 * type and company share so that later scheme changes do not alter the job. insert_job and
 * resplit_job both pass allocation and company-share percentages to split_fee and write its
 * per-row amounts in assignment order, so the position column and the split.rows indices must line
 * up. None of these functions opens a transaction; the route handlers wrap them in one.
 */
#include "domain/jobs/job_recording.h"

#include "domain/auth/secrets.h"
#include "domain/jobs/fee_split.h"
#include "http/api_error.h"

namespace wirasta {

std::vector<PlannedAssignment> plan_assignments(Database& db, const std::string& organization_id,
                                                const std::string& local_date,
                                                const std::vector<RequestedAssignment>& requested) {
  std::vector<PlannedAssignment> planned;
  for (const RequestedAssignment& r : requested) {
    // The third column is true when the employee's role lacks organization.manage; an employee
    // whose role holds it is refused below as not sharing job wages.
    auto employee = db.query_one(
        "SELECT e.name, e.status, NOT EXISTS (SELECT 1 FROM role_permissions rp WHERE rp.role_id = e.role_id"
        " AND rp.permission_key = 'organization.manage') FROM employees e WHERE e.id = ? AND e.organization_id = ?",
        {r.employee_id, organization_id});
    if (!employee) throw ApiError::invalid("Karyawan tidak ditemukan.");
    const std::string name = employee->text(0);
    // The checks run in order (unknown, inactive, then role), so the error names the first problem
    // found.
    if (employee->text(1) != "active") throw ApiError::invalid(name + " tidak aktif.");
    if (employee->integer(2) == 0) throw ApiError::invalid(name + " bukan karyawan yang dibagi ongkos kerja.");
    // query_one takes a single scheme whose range covers local_date; a scheme with no
    // effective_until stays in force from effective_from onward.
    auto scheme = db.query_one(
        "SELECT id, type, company_share_percent FROM pay_schemes WHERE employee_id = ? AND effective_from <= ?"
        " AND (effective_until IS NULL OR effective_until >= ?)",
        {r.employee_id, local_date, local_date});
    // This is a 409, not a 400, because the request is well formed but the employee has no scheme
    // for that day.
    if (!scheme) throw ApiError::conflict(name + " belum punya skema gaji.");
    PlannedAssignment p{r.employee_id, r.allocation_percent, scheme->text(1),
                        static_cast<int>(scheme->integer(2)), std::nullopt, std::nullopt};
    if (r.share_rate_id) {
      auto rate = db.query_one(
          "SELECT id, name, company_share_percent FROM pay_scheme_job_rates WHERE id = ? AND scheme_id = ?",
          {*r.share_rate_id, scheme->text(0)});
      // The rate must belong to this employee's current scheme, so an id from another scheme gets
      // the same answer as any rate on a fixed scheme.
      if (!rate || p.compensation_type == "fixed") {
        throw ApiError::invalid("Jenis persenan tidak berlaku untuk " + name + ".");
      }
      p.share_rate_id = rate->text(0);
      p.share_rate_name = rate->text(1);
      p.company_share_percent = static_cast<int>(rate->integer(2));
    }
    // A fixed wage earns nothing from jobs: the company keeps the whole allotment.
    if (p.compensation_type == "fixed") p.company_share_percent = 100;
    planned.push_back(std::move(p));
  }
  return planned;
}

std::string insert_job(Database& db, const NewJob& job) {
  std::vector<SplitInput> inputs;
  // The inputs follow the order of job.assignments, and split_fee's rows keep that order, so row i
  // below belongs to assignment i.
  for (const PlannedAssignment& a : job.assignments) inputs.push_back({a.allocation_percent, a.company_share_percent});
  const Split split = split_fee(job.gross_labor_amount, inputs);
  // A caller-supplied id is used as given; otherwise new_id makes one.
  const std::string id = job.id.value_or(new_id());
  db.run(
      "INSERT INTO jobs (id, organization_id, branch_id, recorded_by_user_id, recorded_by_employee_id, description,"
      " gross_labor_amount, employee_share_amount, company_share_amount, status, local_date, receipt_number,"
      " receipt_date, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {id, job.organization_id, job.branch_id, nullable(job.recorded_by_user_id), nullable(job.recorded_by_employee_id),
       job.description, job.gross_labor_amount, split.employee_share_amount, split.company_share_amount, job.status,
       job.local_date, nullable(job.receipt_number), nullable(job.receipt_date), job.created_at, job.created_at});
  // position stores the index so that later reads ordered by position recover the order split_fee
  // saw.
  for (std::size_t i = 0; i < job.assignments.size(); ++i) {
    const PlannedAssignment& a = job.assignments[i];
    db.run(
        "INSERT INTO job_assignments (id, job_id, position, employee_id, allocation_percent, allocated_amount,"
        " compensation_type, company_share_percent, share_rate_id, share_rate_name, employee_share_amount)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {new_id(), id, static_cast<std::int64_t>(i), a.employee_id, static_cast<std::int64_t>(a.allocation_percent),
         split.rows[i].allocated_amount, a.compensation_type, static_cast<std::int64_t>(a.company_share_percent),
         nullable(a.share_rate_id), nullable(a.share_rate_name), split.rows[i].employee_share_amount});
  }
  return id;
}

namespace {

// Builds a snapshot of the job's totals and of each assignment's amounts in position order, used
// as the audit before and after state. It dereferences the job row, so the job must exist.
nlohmann::json division_json(Database& db, const std::string& job_id) {
  auto job = db.query_one(
      "SELECT gross_labor_amount, employee_share_amount, company_share_amount FROM jobs WHERE id = ?", {job_id});
  nlohmann::json rows = nlohmann::json::array();
  for (const Row& a : db.query("SELECT employee_id, allocated_amount, employee_share_amount FROM job_assignments"
                               " WHERE job_id = ? ORDER BY position",
                               {job_id})) {
    rows.push_back({{"employeeId", a.text(0)}, {"allocatedAmount", a.integer(1)}, {"employeeShareAmount", a.integer(2)}});
  }
  return {{"grossLaborAmount", job->integer(0)},
          {"employeeShareAmount", job->integer(1)},
          {"companyShareAmount", job->integer(2)},
          {"assignments", rows}};
}

}  // namespace

Resplit resplit_job(Database& db, const std::string& job_id, std::int64_t fee) {
  // before is captured ahead of any update; after is filled in at the end.
  Resplit out{division_json(db, job_id), nullptr};
  const std::vector<Row> rows = db.query(
      "SELECT id, allocation_percent, company_share_percent FROM job_assignments WHERE job_id = ? ORDER BY position",
      {job_id});
  std::vector<SplitInput> inputs;
  // Only the frozen percentages are reused. Scheme and rate are not read again, so a scheme change
  // since recording leaves the cuts as they were.
  for (const Row& r : rows) inputs.push_back({static_cast<int>(r.integer(1)), static_cast<int>(r.integer(2))});
  const Split split = split_fee(fee, inputs);
  // rows and split.rows share the position order, so index i pairs each assignment row with its
  // new amounts.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    db.run("UPDATE job_assignments SET allocated_amount = ?, employee_share_amount = ? WHERE id = ?",
           {split.rows[i].allocated_amount, split.rows[i].employee_share_amount, rows[i].text(0)});
  }
  // updated_at is not touched here; the caller bumps the version.
  db.run("UPDATE jobs SET gross_labor_amount = ?, employee_share_amount = ?, company_share_amount = ? WHERE id = ?",
         {fee, split.employee_share_amount, split.company_share_amount, job_id});
  out.after = division_json(db, job_id);
  return out;
}

}  // namespace wirasta
