/*
 * Fills the demo business with attendance records relative to the clock. A first run writes a
 * stretch of past days from one fixed-seed generator. Every run then fills recent missed working
 * days with generators seeded by name and date, closes arrivals left open by earlier runs, and
 * adds today's arrivals whose minute has passed. Days with GPS go through the same evaluate_clock
 * and complete_for_action as real clocking, at jittered points near the branch pin, each with a
 * stored selfie. Plain and absent days are written directly.
 */
#include "domain/demo/demo_attendance.h"

#include <algorithm>
#include <random>
#include <vector>

#include "domain/attendance/attendance_records.h"
#include "domain/attendance/evaluation.h"
#include "domain/auth/secrets.h"
#include "domain/branches/branches.h"
#include "domain/demo/demo_day.h"
#include "domain/demo/demo_employees.h"
#include "domain/demo/demo_selfie.h"

namespace wirasta {

namespace {


struct StaffMember {
  std::string employee_id;
  std::string branch_id;
};

// Only employees with a branch match. If two share a name, whichever row the query returns first
// is used.
std::optional<StaffMember> find_staff(Database& db, const std::string& organization_id, const std::string& name) {
  auto row = db.query_one("SELECT id, branch_id FROM employees WHERE organization_id = ? AND name = ? AND branch_id IS NOT NULL",
                          {organization_id, name});
  if (!row) return std::nullopt;
  return StaffMember{row->text(0), row->text(1)};
}

// Closes the open day `id` at `out`, at the branch's pin.
void clock_out(Database& db, const std::string& id, const BranchSite& site, Instant out) {
  // One stamp serves as both server and device time. The position is the pin itself, with a fixed
  // 10 m accuracy and zero distance, so every demo clock-out passes the geofence and accuracy
  // checks.
  const std::string out_stamp = format_instant(out);
  db.run(
      "UPDATE attendance_records SET clock_out_at = ?, clock_out_device_at = ?, clock_out_latitude = ?,"
      " clock_out_longitude = ?, clock_out_accuracy_m = ?, clock_out_distance_m = ?, clock_out_geofence_ok = 1,"
      " clock_out_accuracy_ok = 1, clock_out_flags = '[\"NORMAL\"]', updated_at = ? WHERE id = ?",
      {out_stamp, out_stamp, *site.latitude, *site.longitude, 10.0, 0.0, out_stamp, id});
  // The digest is computed from the same demo bytes that are stored beside it.
  db.run("INSERT INTO attendance_selfies (record_id, kind, jpeg, sha256, created_at) VALUES (?, 'clock_out', ?, ?, ?)",
         {id, demo_selfie_jpeg(), token_digest(demo_selfie_jpeg()), out_stamp});
}

// Stores one demo day: clocked in at `in_minute` (branch-local) near the pin,
// out at `out_minute` unless it is -1.
void add_day(Database& db, const std::string& organization_id, const StaffMember& s, const std::string& date,
             int in_minute, int out_minute, std::mt19937& random, const std::string& id = new_id()) {
  // Site and rule are read before the pin check. A branch without a pin gets no record for this
  // day at all.
  const BranchSite site = load_branch_site(db, s.branch_id);
  const AttendanceRule rule = rule_of_branch(db, s.branch_id);
  if (!site.latitude || !site.longitude) return;
  std::uniform_real_distribution<double> jitter(-0.0003, 0.0003);
  std::uniform_real_distribution<double> accuracy(6, 25);
  // Each reading draws two jitter values and one accuracy from `random`. The draw order therefore
  // fixes the positions of every later day on the same generator.
  const PositionReading at_branch{*site.latitude + jitter(random), *site.longitude + jitter(random), accuracy(random)};
  const Instant in = local_day_start(date, site.timezone) + std::chrono::minutes{in_minute};
  // Evaluation runs as for a real clock-in, so status, score, flags and distance follow the branch
  // rule rather than being set by hand.
  ClockEvaluation e = evaluate_clock(site, rule, in, at_branch);
  complete_for_action(e, site, rule);
  // Late days go to review even when their flags alone would not.
  const bool review = flags_need_review(e.flags) || e.status == "late";
  const std::string stamp = format_instant(in);
  db.run(
      "INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status, clock_in_status,"
      " score, meal_eligible, meal_allowance_amount, clock_in_at, clock_in_device_at, clock_in_latitude,"
      " clock_in_longitude, clock_in_accuracy_m, clock_in_distance_m, clock_in_geofence_ok, clock_in_accuracy_ok,"
      " clock_in_flags, needs_review, created_at, updated_at)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {id, organization_id, s.employee_id, s.branch_id, date, e.status, e.status, static_cast<std::int64_t>(e.score),
       static_cast<std::int64_t>(e.meal_eligible), e.meal_eligible ? rule.meal_allowance_amount : std::int64_t{0},
       stamp, stamp, at_branch.latitude, at_branch.longitude, at_branch.accuracy_m,
       e.distance_m ? SqlValue(*e.distance_m) : SqlValue(nullptr), static_cast<std::int64_t>(e.geofence_ok),
       static_cast<std::int64_t>(at_branch.accuracy_m <= site.max_gps_accuracy_m), flags_to_json_text(e.flags),
       static_cast<std::int64_t>(review), stamp, stamp});
  db.run("INSERT INTO attendance_selfies (record_id, kind, jpeg, sha256, created_at) VALUES (?, 'clock_in', ?, ?, ?)",
         {id, demo_selfie_jpeg(), token_digest(demo_selfie_jpeg()), stamp});
  // An out_minute of -1 leaves the day open.
  if (out_minute >= 0) clock_out(db, id, site, local_day_start(date, site.timezone) + std::chrono::minutes{out_minute});
}

bool has_record(Database& db, const std::string& employee_id, const std::string& date) {
  return db.query_one("SELECT 1 FROM attendance_records WHERE employee_id = ? AND local_date = ?", {employee_id, date})
      .has_value();
}

void add_absence(Database& db, const std::string& organization_id, const StaffMember& s, const std::string& date,
                 const std::string& stamp) {
  // Absences use neither the zone nor the minutes, so the zone is left empty.
  add_plain_day(db, organization_id, {s.employee_id, s.branch_id, "", date, "absent"}, stamp);
}

// A past working day of one of the working staff: mostly on time, some late,
// a few half days and absences, as `random` falls.
void add_history_day(Database& db, const std::string& organization_id, const StaffMember& s, const std::string& date,
                     std::mt19937& random, const std::string& stamp) {
  std::uniform_int_distribution<int> roll(0, 99);
  // Draws happen in a fixed order: dice, then out, then the arrival minute, before add_day draws
  // more. Reordering them changes every day generated afterwards. Dice 0–69 is on time, 70–87
  // late, 88–93 half a day (10:05–11:34), and 94–99 absent, which draws no arrival minute.
  const int dice = roll(random);
  const int out = 17 * 60 + roll(random);  // 17:00–18:39
  if (dice < 70) {
    add_day(db, organization_id, s, date, 6 * 60 + 30 + roll(random) % 90, out, random);  // 06:30–07:59
  } else if (dice < 88) {
    add_day(db, organization_id, s, date, 8 * 60 + 1 + roll(random) % 100, out, random);  // 08:01–09:40
  } else if (dice < 94) {
    add_day(db, organization_id, s, date, 10 * 60 + 5 + roll(random) % 90, out, random);  // half a day
  } else {
    add_absence(db, organization_id, s, date, stamp);
  }
}

bool working_day(const AttendanceRule& rule, const std::string& date) {
  // A date counts as working when its weekday_of_date value appears in the rule's working_days.
  return std::find(rule.working_days.begin(), rule.working_days.end(), weekday_of_date(date)) !=
         rule.working_days.end();
}

void seed_history(Database& db, const Clock& clock, const std::string& organization_id) {
  // One generator serves the whole history, walked staff by staff and oldest day first. The same
  // staff order and data give the same history on every run.
  std::mt19937 random(20260316);
  const std::string stamp = format_instant(clock.now());
  for (const std::string& name : kDemoWorkingStaff) {
    const auto s = find_staff(db, organization_id, name);
    if (!s) continue;
    const std::string zone = load_branch_site(db, s->branch_id).timezone;
    const AttendanceRule rule = rule_of_branch(db, s->branch_id);
    // Today is taken in each branch's own zone, so staff in different zones can be on different
    // dates.
    const std::string today = local_date(clock.now(), zone);
    // The loop counts down to 1, so today is never included; today belongs to the arrivals.
    for (int back = kDemoAttendanceDays; back >= 1; --back) {
      const std::string date = add_days(today, -back);
      if (!working_day(rule, date)) continue;
      add_history_day(db, organization_id, *s, date, random, stamp);
    }
  }
}

// Who comes in on a demo working day and when (branch-local minutes): most
// on time, Agus late (his day waits for review), Wahyu for half a day, Putri
// (who need not clock in) and Bambang (a partner, not staff) too. Budi and
// Hadi are not in yet.
struct Arrival {
  std::string name;
  int minute;
};
const std::vector<Arrival> kArrivals = {
    {"Rudi Hartono", 7 * 60 + 5},   {"Tono Sugiarto", 7 * 60 + 12},    {"Rina Marlina", 7 * 60 + 31},
    {"Putri Ayu", 7 * 60 + 38},     {"Fajar Nugroho", 7 * 60 + 44},    {"Dewi Lestari", 7 * 60 + 52},
    {"Fitri Handayani", 7 * 60 + 56}, {"Bambang Sutrisno", 7 * 60 + 58}, {"Agus Setiawan", 8 * 60 + 47},
    {"Siti Aminah", 7 * 60 + 24},   {"Lina Kartika", 7 * 60 + 40},     {"Yusuf Ramadhan", 7 * 60 + 49},
    {"Wahyu Hidayat", 10 * 60 + 20},
};
constexpr int kRollForwardDays = 7;  // how far back a start fills in missed days

// Today's arrival: in once the clock has passed its minute, out at 17:00 and
// a little once that has passed too. A day someone already has a record of
// is theirs and stays as it is.
void add_arrival(Database& db, const Clock& clock, const std::string& organization_id, const StaffMember& s,
                 const Arrival& a, std::size_t index, const std::string& today) {
  const BranchSite site = load_branch_site(db, s.branch_id);
  const Instant start = local_day_start(today, site.timezone);
  // Nothing is added before the arrival minute, or when the employee already has any record today.
  // This leaves a real or earlier record untouched.
  if (clock.now() < start + std::chrono::minutes{a.minute} || has_record(db, s.employee_id, today)) return;
  std::mt19937 random = demo_random({"arrival", a.name, today});
  // The id comes from employee and date, so close_arrival on a later run finds this same record.
  const std::string id = demo_record_id({"attendance", s.employee_id, today});
  add_day(db, organization_id, s, today, a.minute, -1, random, id);
  // Example: index 3 goes home at 17:21 (3·7 = 21), and index 8 at 17:16 (56 mod 40). The
  // clock-out is written only once the clock has passed it and the branch has a pin.
  const Instant out = start + std::chrono::minutes{17 * 60 + static_cast<int>(index * 7 % 40)};
  if (clock.now() >= out && site.latitude && site.longitude) clock_out(db, id, site, out);
}

// An arrival the demo made on an earlier start, still open: it went home as planned.
void close_arrival(Database& db, const StaffMember& s, std::size_t index, const std::string& date) {
  const std::string id = demo_record_id({"attendance", s.employee_id, date});
  // Only open records not marked incomplete are closed, so a day that was already marked keeps its
  // state.
  if (!db.query_one("SELECT 1 FROM attendance_records WHERE id = ? AND clock_out_at IS NULL AND status <> 'incomplete'",
                    {id})) {
    return;
  }
  const BranchSite site = load_branch_site(db, s.branch_id);
  if (!site.latitude || !site.longitude) return;
  clock_out(db, id, site,
            local_day_start(date, site.timezone) + std::chrono::minutes{17 * 60 + static_cast<int>(index * 7 % 40)});
}

}  // namespace

void add_plain_day(Database& db, const std::string& organization_id, const PlainDay& d, const std::string& stamp) {
  // Absent days carry only the generated flag: no times, no score and no meal.
  if (d.status == "absent") {
    db.run("INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status,"
           " clock_in_flags, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 'absent', '[\"ABSENT_GENERATED\"]', ?, ?)",
           {new_id(), organization_id, d.employee_id, d.branch_id, d.date, stamp, stamp});
    return;
  }
  // Score is 100 for present, 75 for late and 50 for anything else. Example: "late" scores 75 with
  // the meal allowance, while "half_day" scores 50 with zero allowance.
  const bool meal = d.status != "half_day";
  const std::string in = format_instant(local_day_start(d.date, d.zone) + std::chrono::minutes{d.in_minute});
  const std::string out = format_instant(local_day_start(d.date, d.zone) + std::chrono::minutes{d.out_minute});
  db.run("INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status,"
         " clock_in_status, score, meal_eligible, meal_allowance_amount, clock_in_at, clock_in_device_at,"
         " clock_in_geofence_ok, clock_in_accuracy_ok, clock_in_flags, clock_out_at, clock_out_device_at,"
         " clock_out_geofence_ok, clock_out_accuracy_ok, clock_out_flags, created_at, updated_at)"
         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, '[\"NORMAL\"]', ?, ?, 1, 1, '[\"NORMAL\"]', ?, ?)",
         {new_id(), organization_id, d.employee_id, d.branch_id, d.date, d.status, d.status,
          std::int64_t{d.status == "present" ? 100 : d.status == "late" ? 75 : 50}, std::int64_t{meal},
          meal ? d.meal_allowance_amount : std::int64_t{0}, in, in, out, out, stamp, stamp});
}

void seed_demo_attendance(Database& db, const Clock& clock, const std::string& organization_id) {
  // History once: a business that already has records keeps them.
  if (!db.query_one("SELECT 1 FROM attendance_records WHERE organization_id = ?", {organization_id})) {
    seed_history(db, clock, organization_id);
  }
  // Rolled forward to the clock: the working staff's days missed since the
  // last start (a week at most), the demo's open days of earlier starts
  // closed, and today's arrivals.
  const std::string stamp = format_instant(clock.now());
  for (const std::string& name : kDemoWorkingStaff) {
    const auto s = find_staff(db, organization_id, name);
    if (!s) continue;
    const AttendanceRule rule = rule_of_branch(db, s->branch_id);
    const std::string today = local_date(clock.now(), load_branch_site(db, s->branch_id).timezone);
    // back runs from kRollForwardDays - 1 down to 1, covering the six days before today. Days that
    // already have a record, history included, are skipped.
    for (int back = kRollForwardDays - 1; back >= 1; --back) {
      const std::string date = add_days(today, -back);
      if (!working_day(rule, date) || has_record(db, s->employee_id, date)) continue;
      // The generator is seeded by name and date, so a missed day gets the same pattern whichever
      // run fills it.
      std::mt19937 random = demo_random({"history", name, date});
      add_history_day(db, organization_id, *s, date, random, stamp);
    }
  }
  for (std::size_t i = 0; i < kArrivals.size(); ++i) {
    const auto s = find_staff(db, organization_id, kArrivals[i].name);
    if (!s) continue;
    const std::string today = local_date(clock.now(), load_branch_site(db, s->branch_id).timezone);
    // Open arrivals from the six earlier days are closed before today's arrival is considered.
    for (int back = kRollForwardDays - 1; back >= 1; --back) close_arrival(db, *s, i, add_days(today, -back));
    if (working_day(rule_of_branch(db, s->branch_id), today)) add_arrival(db, clock, organization_id, *s, kArrivals[i], i, today);
  }
}

}  // namespace wirasta
