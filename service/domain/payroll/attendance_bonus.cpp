/*
 * Decides one employee's attendance bonus for one period from its arguments alone. Recorded days
 * are sorted into present and absent sets by the rule's status lists. Working days with no record
 * are added as absences when the rule counts `absent` and the employee must attend.
 */
#include "domain/payroll/attendance_bonus.h"

#include <algorithm>
#include <set>

#include "domain/attendance/attendance_records.h"

namespace wirasta {

namespace {

bool listed(const std::vector<std::string>& statuses, const std::string& status) {
  return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
}

// Working days in [first, last] with no record.
int missing_working_days(const BonusInputs& in, const std::set<std::string>& recorded) {
  // The counted range runs from the later of period start and hire date to the earlier of period
  // end and yesterday. Plain string comparison orders YYYY-MM-DD dates correctly.
  std::string first = in.period_start;
  if (in.hired_on && *in.hired_on > first) first = *in.hired_on;
  const std::string last = std::min(in.period_end, in.yesterday);
  int missing = 0;
  for (std::string day = first; day <= last; day = add_days(day, 1)) {
    const int weekday = weekday_of_date(day);
    const bool working = std::find(in.working_days.begin(), in.working_days.end(), weekday) != in.working_days.end();
    // A working day counts as missing only if it has no record at all, whatever that record's
    // status.
    if (working && !recorded.contains(day)) ++missing;
  }
  return missing;
}

}  // namespace

BonusVerdict evaluate_attendance_bonus(const BonusInputs& in) {
  BonusVerdict verdict;
  const std::int64_t amount = in.employee_amount.value_or(in.rule.amount);
  if (!in.rule.enabled || amount == 0) {
    verdict.source = "none";
    return verdict;
  }
  std::set<std::string> present, absent, recorded;
  for (const BonusDay& day : in.records) {
    recorded.insert(day.local_date);
    if (listed(in.rule.present_statuses, day.status)) present.insert(day.local_date);
    if (listed(in.rule.absent_statuses, day.status)) absent.insert(day.local_date);
  }
  // The sets count distinct dates, so two records on one day count once.
  int absent_days = static_cast<int>(absent.size());
  if (listed(in.rule.absent_statuses, "absent") && in.attendance_required) {
    absent_days += missing_working_days(in, recorded);
  }
  verdict.source = "rule";
  verdict.present_days = static_cast<int>(present.size());
  verdict.absent_days = absent_days;
  // With a minimum of 20 and a limit of 5, 20 present and 4 absent days are granted, but 5 absent
  // days are refused.
  verdict.granted = *verdict.present_days >= in.rule.min_present_days && absent_days < in.rule.absent_limit;
  verdict.amount = verdict.granted ? amount : 0;
  return verdict;
}

}  // namespace wirasta
