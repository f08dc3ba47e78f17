#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wirasta {

// The organization's attendance bonus rule. Defaults: off, Rp0, 20 days, limit 5.
struct BonusRule {
  bool enabled = false;
  std::int64_t amount = 0;
  int min_present_days = 20;
  int absent_limit = 5;
  std::vector<std::string> present_statuses;
  std::vector<std::string> absent_statuses;
};

struct BonusDay {
  std::string local_date;  // YYYY-MM-DD
  std::string status;      // the attendance record's status
};

// Everything the verdict of one employee and one pay period rests on.
struct BonusInputs {
  BonusRule rule;
  std::optional<std::int64_t> employee_amount;  // none: the rule's amount
  std::vector<BonusDay> records;                // the employee's records within the period
  std::string period_start;                     // first and last day of the period
  std::string period_end;
  std::string yesterday;                 // in the branch's zone: later days have not ended
  std::optional<std::string> hired_on;   // days before it are never missing
  bool attendance_required = true;       // staff who need not clock in have no missing days
  std::vector<int> working_days;         // the branch's weekdays, 0 = Sunday
};

struct BonusVerdict {
  std::string source;  // "none" (rule off or the employee's own amount 0) or "rule"
  bool granted = false;
  std::int64_t amount = 0;            // paid when granted, else 0
  std::optional<int> present_days;    // null with source "none"
  std::optional<int> absent_days;
};

// Present days: days with a record whose status counts as present. Absent
// days: days with a record whose status counts as absent, plus, when `absent`
// counts and the employee must attend, the branch's working days from the
// later of period start and hire date up to yesterday (and the period's end)
// that have no record at all. Granted when present ≥ the minimum and absent
// stays below the limit. Reads nothing but its arguments.
BonusVerdict evaluate_attendance_bonus(const BonusInputs& in);

}  // namespace wirasta
