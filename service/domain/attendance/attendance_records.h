#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"
#include "domain/attendance/attendance_rule.h"
#include "domain/clock.h"

namespace wirasta {

// The columns record_json() reads, for "SELECT <kRecordColumns> FROM attendance_records r"
// (names come from subqueries, so counts over a filter need no join).
extern const char* const kRecordColumns;
extern const char* const kRecordJoins;  // "FROM attendance_records r JOIN … JOIN …"

// One record as the client reads it (Part of the attendance contract: camelCase fields).
nlohmann::json record_json(const Row& row);
// The record by id, or null.
nlohmann::json find_record_json(Database& db, const std::string& record_id);

// The branch's rule; a branch without one gets a rule with every day working
// and no window, so nothing can be clocked into it.
AttendanceRule rule_of_branch(Database& db, const std::string& branch_id);

// The branch of the employee's open record (clocked in, not out), if any.
std::optional<std::string> open_record_branch(Database& db, const std::string& employee_id);

// Flags that send a record to review: position, time, offline, duplicate and
// review flags.
bool flags_need_review(const std::vector<std::string>& flags);

std::vector<std::string> flags_from_json_text(const std::string& text);
std::string flags_to_json_text(const std::vector<std::string>& flags);

// A calendar date (YYYY-MM-DD) moved by `days`.
std::string add_days(const std::string& date, int days);

// 0 = Sunday … 6 = Saturday.
int weekday_of_date(const std::string& date);
// The first instant of a calendar date in `zone`.
Instant local_day_start(const std::string& date, const std::string& zone);

// An open record of an earlier branch-local day is stale once its clock-in is
// this old.
inline constexpr std::chrono::hours kStaleOpenAfter{16};
inline constexpr int kAbsenceLookbackDays = 7;

// What the passing of time does to the organization's attendance, run at
// every attendance call:
//  - each working day that has ended (up to 7 back) gets an `absent` record
//    flagged ABSENT_GENERATED for every active, attendance-required employee
//    of the branch without a record (employees added after that day are
//    left out); one audit entry `attendance.generate_absents` per branch and
//    day that got any;
//  - an open record of an earlier day whose clock-in is 16 h old becomes
//    `incomplete` with REVIEW_REQUIRED and goes to review.
void catch_up_attendance(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
