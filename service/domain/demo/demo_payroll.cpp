/*
 * Seeds the demo business's payroll. It fills plain attendance for older months, lets
 * ensure_periods set up the periods, adds a day override and a bonus to last month, then pays the
 * month before last and edits one of its lines. Month bounds come from month_start, a string
 * calculation on the organization's today. The whole seed stops if any paid period exists. The
 * paying step also stops early when that period is missing, is not calculated, or fails to pay.
 */
#include "domain/demo/demo_payroll.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "domain/attendance/attendance_records.h"
#include "domain/auth/secrets.h"
#include "domain/demo/demo_attendance.h"
#include "domain/demo/demo_employees.h"
#include "domain/employees/employees.h"
#include "domain/organizations/organizations.h"
#include "domain/payroll/payroll_payment.h"
#include "domain/payroll/payroll_periods.h"

namespace wirasta {

namespace {


// Expects day as YYYY-MM-DD and returns the first of the month months_back earlier. Years wrap:
// month 2 with months_back 3 gives −1, the loop adds 12 to make 11 and takes one off the year.
// months_back 0 gives the start of the current month.
std::string month_start(const std::string& day, int months_back) {
  int year = std::stoi(day.substr(0, 4));
  int month = std::stoi(day.substr(5, 2)) - months_back;
  while (month < 1) {
    month += 12;
    --year;
  }
  return std::to_string(year) + (month < 10 ? "-0" : "-") + std::to_string(month) + "-01";
}

// Worked days of older months: mostly on time, some late, a few half days, the same on every run.
void seed_older_attendance(Database& db, const Clock& clock, const std::string& org, const std::string& from) {
  const std::string stamp = format_instant(clock.now());
  // n counts generated days across all staff, so the pattern shifts between people yet stays the
  // same on every run over the same existing rows.
  int n = 0;
  for (const std::string& name : kDemoWorkingStaff) {
    auto row = db.query_one(
        "SELECT e.id, e.branch_id, b.timezone, r.meal_allowance_amount, r.working_days FROM employees e"
        " JOIN branches b ON b.id = e.branch_id JOIN attendance_rules r ON r.branch_id = e.branch_id"
        " WHERE e.organization_id = ? AND e.name = ?",
        {org, name});
    if (!row) continue;
    const std::string zone = row->text(2);
    // The branch's working days are a JSON array of weekday numbers, matched against
    // weekday_of_date.
    const auto working = nlohmann::json::parse(row->text(4));
    // Stops where the recent attendance history begins, kDemoAttendanceDays before the
    // branch-local today, so the two seeders do not overlap.
    const std::string until = add_days(local_date(clock.now(), zone), -kDemoAttendanceDays);
    // Plain string comparison orders the dates correctly because they are in ISO form.
    for (std::string day = from; day < until; day = add_days(day, 1)) {
      const int weekday = weekday_of_date(day);
      if (std::find(working.begin(), working.end(), weekday) == working.end()) continue;
      // A day that already has a record is left untouched.
      if (db.query_one("SELECT 1 FROM attendance_records WHERE employee_id = ? AND local_date = ?", {row->text(0), day})) {
        continue;
      }
      // For n = 0 and a 12-character name, roll is (0 + 132) % 100 = 32: present, in at 07:32, out
      // at 17:32.
      const int roll = (n++ * 37 + static_cast<int>(name.size()) * 11) % 100;
      // About 78 in 100 days are present, 14 late and 8 half days.
      const std::string status = roll < 78 ? "present" : roll < 92 ? "late" : "half_day";
      // Present days start between 07:00 and 07:49, late days between 08:10 and 09:09, and half
      // days at 10:30.
      const int in_minute = status == "present" ? 7 * 60 + roll % 50 : status == "late" ? 8 * 60 + 10 + roll % 60 : 10 * 60 + 30;
      add_plain_day(db, org, {row->text(0), row->text(1), zone, day, status, in_minute, 17 * 60 + roll % 40, row->integer(3)},
                    stamp);
    }
  }
}

}  // namespace

void seed_demo_payroll(Database& db, const Clock& clock, const std::string& org) {
  if (db.query_one("SELECT 1 FROM payroll_periods WHERE organization_id = ? AND status = 'paid'", {org})) return;
  const std::string today = organization_today(db, clock, org);
  const std::string before_last = month_start(today, 2);
  const std::string last = month_start(today, 1);
  // Attendance goes in first, so the periods ensured next cover days that are already recorded.
  seed_older_attendance(db, clock, org, before_last);
  ensure_periods(db, clock, org);
  const std::string stamp = format_instant(clock.now());

  // Last month: one day of Budi's paid by hand, a transaction bonus for Rina.
  if (auto last_period = live_period_on(db, org, last)) {
    if (auto budi = demo_employee_id(db, org, "Budi Santoso")) {
      // Picks Budi's latest present day of last month, from its first day up to the first of this
      // month.
      if (auto day = db.query_one("SELECT local_date FROM attendance_records WHERE employee_id = ? AND local_date >= ?"
                                  " AND local_date < ? AND status = 'present' ORDER BY local_date DESC LIMIT 1",
                                  {*budi, last, month_start(today, 0)})) {
        // INSERT OR IGNORE makes a rerun skip a row that would clash with one already stored.
        db.run("INSERT OR IGNORE INTO payroll_day_overrides (organization_id, employee_id, local_date, amount, note,"
               " updated_at) VALUES (?, ?, ?, 150000, 'Lembur servis besar', ?)",
               {org, *budi, day->text(0), stamp});
      }
    }
    if (auto rina = demo_employee_id(db, org, "Rina Marlina")) {
      db.run("INSERT OR IGNORE INTO payroll_period_bonuses (period_id, employee_id, kind, amount, note, updated_at)"
             " VALUES (?, ?, 'transaction', 50000, 'Penjualan oli terbanyak', ?)",
             {last_period->id, *rina, stamp});
    }
  }

  // The month before last: paid, with one deduction for a broken tool kept in its snapshot.
  auto paid = live_period_on(db, org, before_last);
  // Paying needs a calculated period; if the period is missing, not calculated, or pay_period
  // fails, the deduction below is not applied.
  if (!paid || paid->status != "calculated" || !pay_period(db, clock, *paid, std::nullopt)) return;
  if (auto wahyu = demo_employee_id(db, org, "Wahyu Hidayat")) {
    if (auto row = db.query_one("SELECT line FROM payroll_lines WHERE period_id = ? AND employee_id = ?", {paid->id, *wahyu})) {
      nlohmann::json line = nlohmann::json::parse(row->text(0));
      // The deduction is applied only when net is at least 25000, so net never drops below zero; a
      // net of 20000 stays as it is. The JSON line and the net column are both rewritten so they
      // agree.
      if (line["net"].get<std::int64_t>() >= 25000) {
        line["otherDeduction"] = 25000;
        line["net"] = line["net"].get<std::int64_t>() - 25000;
        db.run("UPDATE payroll_lines SET line = ?, net = ? WHERE period_id = ? AND employee_id = ?",
               {line.dump(), line["net"].get<std::int64_t>(), paid->id, *wahyu});
      }
    }
  }
}

}  // namespace wirasta
