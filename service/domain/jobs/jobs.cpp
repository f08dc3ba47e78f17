/*
 * Turns stored jobs into the API's JSON and into the leaner StoredJob that endpoints check and
 * change, and answers status and visibility questions. find_job selects kJobColumns, and job_json
 * adds each job's assignments with one more query in position order. load_job reads only the
 * fields the checks need, plus the assignments. Both lookups match the organization, so an id from
 * another organization looks missing. next_version makes each update stamp later than the previous
 * one.
 */
#include "domain/jobs/jobs.h"

#include "db/row_json.h"

namespace wirasta {

bool is_open_status(const std::string& status) { return status == "draft" || status == "in_progress"; }

bool is_final_status(const std::string& status) {
  return status == "completed" || status == "cancelled" || status == "rejected";
}

namespace {

// Assignments come in position order, the same order load_job uses. The inner join drops any
// assignment whose employee row is absent.
nlohmann::json assignments_json(Database& db, const std::string& job_id) {
  nlohmann::json out = nlohmann::json::array();
  for (const Row& a : db.query(
           "SELECT a.id, a.employee_id, e.name, a.allocation_percent, a.allocated_amount, a.compensation_type,"
           " a.company_share_percent, a.employee_share_amount, a.share_rate_name"
           " FROM job_assignments a JOIN employees e ON e.id = a.employee_id WHERE a.job_id = ? ORDER BY a.position",
           {job_id})) {
    out.push_back({{"id", a.text(0)},
                   {"employeeId", a.text(1)},
                   {"employeeDisplayName", a.text(2)},
                   {"allocationPercent", a.integer(3)},
                   {"allocatedAmount", a.integer(4)},
                   {"compensationType", a.text(5)},
                   {"companySharePercent", a.integer(6)},
                   {"employeeShareAmount", a.integer(7)},
                   {"shareRateName", text_or_null(a, 8)}});
  }
  return out;
}

}  // namespace

// The row must be in kJobColumns order: index 11 is the EXISTS receipt flag, which becomes a bool,
// and 12 is the branch name. The recorder column at 15 is not put into the JSON.
nlohmann::json job_json(Database& db, const Row& row) {
  return {{"id", row.text(0)},
          {"description", row.text(1)},
          {"grossLaborAmount", row.integer(2)},
          {"employeeShareAmount", row.integer(3)},
          {"companyShareAmount", row.integer(4)},
          {"status", row.text(5)},
          {"localDate", row.text(6)},
          {"createdAt", row.text(7)},
          {"updatedAt", row.text(8)},
          {"receiptNumber", text_or_null(row, 9)},
          {"receiptDate", text_or_null(row, 10)},
          {"receiptHasPhoto", row.integer(11) != 0},
          {"branchName", row.text(12)},
          {"cancellationReason", text_or_null(row, 13)},
          {"rejectionReason", text_or_null(row, 14)},
          {"assignments", assignments_json(db, row.text(0))}};
}

bool StoredJob::has_assignee(const Principal& p) const {
  // A principal without an employee record is never an assignee.
  if (!p.employee) return false;
  for (const StoredAssignment& a : assignments) {
    if (a.employee_id == p.employee->id) return true;
  }
  return false;
}

// This is true only for a job with exactly one assignment that belongs to the principal. A job
// shared by two employees gives false for either of them.
bool StoredJob::only_assignee(const Principal& p) const { return assignments.size() == 1 && has_assignee(p); }

std::optional<StoredJob> load_job(Database& db, const std::string& organization_id, const std::string& id) {
  auto row = db.query_one(
      "SELECT id, status, local_date, updated_at, gross_labor_amount, recorded_by_user_id FROM jobs"
      " WHERE id = ? AND organization_id = ?",
      {id, organization_id});
  if (!row) return std::nullopt;
  // Assignments start empty and are filled by the next query.
  StoredJob job{row->text(0), row->text(1), row->text(2), row->text(3), row->integer(4), row->optional_text(5), {}};
  for (const Row& a : db.query("SELECT id, employee_id, allocation_percent, company_share_percent, allocated_amount,"
                               " employee_share_amount FROM job_assignments WHERE job_id = ? ORDER BY position",
                               {id})) {
    // The percent columns are narrowed to int; the amounts stay 64-bit.
    job.assignments.push_back({a.text(0), a.text(1), static_cast<int>(a.integer(2)), static_cast<int>(a.integer(3)),
                               a.integer(4), a.integer(5)});
  }
  return job;
}

std::optional<nlohmann::json> find_job(Database& db, const std::string& organization_id, const std::string& id) {
  auto row = db.query_one(std::string("SELECT ") + kJobColumns + " " + kJobFrom + " WHERE j.id = ? AND j.organization_id = ?",
                          {id, organization_id});
  if (!row) return std::nullopt;
  return job_json(db, *row);
}

bool may_view_job(const Principal& p, const StoredJob& job) {
  // A job with no recorded user never matches through the recorder rule, because an empty optional
  // compares unequal.
  return p.holds("job.view_all") || job.has_assignee(p) || job.recorded_by_user_id == p.user_id;
}

std::string next_version(Instant now, const std::string& previous) {
  const auto before = parse_instant(previous);
  // Example: previous 10:00:00.000 with the clock back at 09:59:59.990 gives 10:00:00.001, while
  // now at 10:00:00.500 gives 10:00:00.500 itself. If previous cannot be parsed, the result is
  // simply now.
  if (before && now <= *before) return format_instant(*before + std::chrono::milliseconds(1));
  return format_instant(now);
}

}  // namespace wirasta
