#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"
#include "domain/clock.h"
#include "domain/principal/principal.h"

namespace wirasta {

// The columns of a job as the API shows it (alias `j` for jobs); the branch
// name and the photo flag are looked up per returned row.
inline constexpr const char* kJobColumns =
    "j.id, j.description, j.gross_labor_amount, j.employee_share_amount, j.company_share_amount, j.status,"
    " j.local_date, j.created_at, j.updated_at, j.receipt_number, j.receipt_date,"
    " EXISTS (SELECT 1 FROM job_receipts r WHERE r.job_id = j.id), (SELECT name FROM branches WHERE id = j.branch_id),"
    " j.cancellation_reason, j.rejection_reason, j.recorded_by_user_id";
inline constexpr const char* kJobFrom = "FROM jobs j";

// `draft` and `in_progress`: the statuses that can be accepted, rejected or freely edited.
bool is_open_status(const std::string& status);
// `completed`, `cancelled` and `rejected`: nothing changes a job's status after them.
bool is_final_status(const std::string& status);

nlohmann::json job_json(Database& db, const Row& row);

// A job as an endpoint works on it.
struct StoredAssignment {
  std::string id;
  std::string employee_id;
  int allocation_percent = 0;
  int company_share_percent = 0;
  std::int64_t allocated_amount = 0;
  std::int64_t employee_share_amount = 0;
};
struct StoredJob {
  std::string id;
  std::string status;
  std::string local_date;
  std::string updated_at;
  std::int64_t gross_labor_amount = 0;
  std::optional<std::string> recorded_by_user_id;
  std::vector<StoredAssignment> assignments;  // in their order

  bool has_assignee(const Principal& p) const;
  bool only_assignee(const Principal& p) const;
};

// The organization's job, or nothing (another organization's counts as missing).
std::optional<StoredJob> load_job(Database& db, const std::string& organization_id, const std::string& id);
std::optional<nlohmann::json> find_job(Database& db, const std::string& organization_id, const std::string& id);

// Whether the principal may read the job: every job with `job.view_all`,
// otherwise those it is assigned to or recorded.
bool may_view_job(const Principal& p, const StoredJob& job);

// The next version stamp of a record last changed at `previous`: now, or a
// millisecond after `previous` when the clock has not moved past it, so two
// changes never share a version.
std::string next_version(Instant now, const std::string& previous);

}  // namespace wirasta
