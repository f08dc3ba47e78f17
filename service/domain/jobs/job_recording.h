#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"
#include "domain/clock.h"
#include "domain/jobs/job_input.h"

namespace wirasta {

// An assignment with what is frozen at recording time: the scheme's type,
// the company's cut (the chosen rate's, else the scheme's; 100 for `fixed`)
// and the rate's name.
struct PlannedAssignment {
  std::string employee_id;
  int allocation_percent = 0;
  std::string compensation_type;
  int company_share_percent = 0;
  std::optional<std::string> share_rate_id;
  std::optional<std::string> share_rate_name;
};

// Checks each employee (of the organization, active, staff, with a scheme in
// force on `local_date`) and rate (of that scheme, not on `fixed`): 400, or
// 409 naming an employee without a scheme.
std::vector<PlannedAssignment> plan_assignments(Database& db, const std::string& organization_id,
                                                const std::string& local_date,
                                                const std::vector<RequestedAssignment>& requested);

struct NewJob {
  std::string organization_id;
  std::string branch_id;
  std::optional<std::string> recorded_by_user_id;
  std::optional<std::string> recorded_by_employee_id;
  std::string description;
  std::int64_t gross_labor_amount = 0;
  std::string status;
  std::string local_date;
  std::optional<std::string> receipt_number;
  std::optional<std::string> receipt_date;
  std::string created_at;
  std::vector<PlannedAssignment> assignments;
  std::optional<std::string> id;  // a given id (the demo's planned jobs), else a new one
};

// Stores the job with its fee divided; answers the new id.
std::string insert_job(Database& db, const NewJob& job);

// Divides the job's fee again with its frozen cuts and stores the amounts
// (the version is the caller's). Answers the division before and after, for
// the audit trail.
struct Resplit {
  nlohmann::json before;
  nlohmann::json after;
};
Resplit resplit_job(Database& db, const std::string& job_id, std::int64_t fee);

}  // namespace wirasta
