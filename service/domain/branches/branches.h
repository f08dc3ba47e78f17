#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "db/database.h"
#include "domain/attendance/attendance_rule.h"
#include "domain/attendance/evaluation.h"
#include "domain/clock.h"

namespace wirasta {

// Stores a branch with the default attendance rule; answers its id.
std::string add_branch(Database& db, const Clock& clock, const std::string& organization_id, const std::string& name,
                       const std::string& timezone);

// The branch's rule, or nothing for a branch without one.
std::optional<AttendanceRule> load_attendance_rule(Database& db, const std::string& branch_id);
// Replaces the branch's rule and its windows.
void save_attendance_rule(Database& db, const Clock& clock, const std::string& branch_id, const AttendanceRule& rule);
nlohmann::json attendance_rule_json(const AttendanceRule& rule);

// The branch's zone, pin and limits, for clock evaluation.
BranchSite load_branch_site(Database& db, const std::string& branch_id);

// One branch as the client reads it, `rule` included; null when unknown.
nlohmann::json branch_json(Database& db, const std::string& branch_id);
// The organization's branches: active ones first, each group by name.
nlohmann::json branch_list_json(Database& db, const std::string& organization_id);
// The organization's branches as its record carries them: without rules, in creation order.
nlohmann::json organization_branches_json(Database& db, const std::string& organization_id);

}  // namespace wirasta
