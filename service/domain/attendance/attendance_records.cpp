/*
 * Turns attendance rows into client JSON and keeps each organization's day records current.
 * kRecordColumns and record_json must agree column by column, and find_record_json pairs them with
 * kRecordJoins to read one record. catch_up_attendance first inserts absent records for missed
 * working days of every active branch. It then turns clock-ins left open past their day into
 * incomplete records marked for review. The date helpers work on YYYY-MM-DD text through
 * std::chrono day counts.
 */
#include "domain/attendance/attendance_records.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "db/row_json.h"
#include "domain/attendance/evaluation.h"
#include "domain/audit/audit_writer.h"
#include "domain/branches/branches.h"

namespace wirasta {

// record_json reads these by position, 0 to 32. Inserting a column anywhere but the end shifts
// every later index there.
const char* const kRecordColumns =
    "r.id, r.employee_id, r.branch_id, r.local_date, r.status, r.score, r.meal_eligible, r.meal_allowance_amount,"
    " r.clock_in_at, r.clock_in_device_at, r.clock_in_latitude, r.clock_in_longitude, r.clock_in_accuracy_m,"
    " r.clock_in_distance_m, r.clock_in_geofence_ok, r.clock_in_accuracy_ok, r.clock_in_flags,"
    " r.clock_out_at, r.clock_out_device_at, r.clock_out_latitude, r.clock_out_longitude, r.clock_out_accuracy_m,"
    " r.clock_out_distance_m, r.clock_out_geofence_ok, r.clock_out_accuracy_ok, r.clock_out_flags,"
    " r.created_at, r.updated_at, (SELECT name FROM employees WHERE id = r.employee_id),"
    " (SELECT name FROM branches WHERE id = r.branch_id), r.needs_review,"
    " EXISTS (SELECT 1 FROM attendance_selfies s WHERE s.record_id = r.id AND s.kind = 'clock_in'),"
    " EXISTS (SELECT 1 FROM attendance_selfies s WHERE s.record_id = r.id AND s.kind = 'clock_out')";

// Inner joins, so a record whose employee or branch row is missing is not returned.
const char* const kRecordJoins =
    "FROM attendance_records r JOIN employees e ON e.id = r.employee_id JOIN branches b ON b.id = r.branch_id";

namespace {

nlohmann::json real_or_null(const Row& row, std::size_t i) {
  return row.is_null(i) ? nlohmann::json() : nlohmann::json(row.real(i));
}
// Used for the clock-out checks, which are nullable columns, so "not yet clocked out" stays null
// rather than false.
nlohmann::json bool_or_null(const Row& row, std::size_t i) {
  return row.is_null(i) ? nlohmann::json() : nlohmann::json(row.integer(i) != 0);
}
std::chrono::sys_days parse_date(const std::string& date) {
  int y = 0;
  unsigned m = 0, d = 0;
  std::sscanf(date.c_str(), "%d-%u-%u", &y, &m, &d);
  return std::chrono::sys_days{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

// Days are checked against each branch's own rule and time zone. The insert covers only active
// employees with attendance_required whose created_at is before the end of that local day. An
// employee created during the day is therefore included, and one created the next day is not. The
// NOT EXISTS clause makes reruns add nothing, so no duplicate audit entry is written.
void generate_absences(Database& db, const Clock& clock, const std::string& organization_id) {
  const Instant now = clock.now();
  const std::string stamp = format_instant(now);
  for (const Row& branch :
       db.query("SELECT id, timezone FROM branches WHERE organization_id = ? AND is_active = 1", {organization_id})) {
    const std::string branch_id = branch.text(0);
    const std::string zone = branch.text(1);
    const AttendanceRule rule = rule_of_branch(db, branch_id);
    const std::string today = local_date(now, zone);
    // Walks from the oldest looked-back day to yesterday; today is never filled, since its
    // clock-ins may still come.
    for (int back = kAbsenceLookbackDays; back >= 1; --back) {
      const std::string day = add_days(today, -back);
      if (std::find(rule.working_days.begin(), rule.working_days.end(), weekday_of_date(day)) == rule.working_days.end()) {
        continue;
      }
      // The instant the next local day starts, so created_at is compared against the end of day.
      // Both sides are format_instant text, compared as strings.
      const std::string day_end = format_instant(local_day_start(add_days(day, 1), zone));
      const auto added = db.run(
          "INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status,"
          " clock_in_flags, created_at, updated_at)"
          " SELECT lower(hex(randomblob(12))), e.organization_id, e.id, e.branch_id, ?, 'absent',"
          " '[\"ABSENT_GENERATED\"]', ?, ?"
          " FROM employees e WHERE e.branch_id = ? AND e.status = 'active' AND e.attendance_required = 1"
          " AND e.created_at < ?"
          " AND NOT EXISTS (SELECT 1 FROM attendance_records r WHERE r.employee_id = e.id AND r.local_date = ?)",
          {day, stamp, stamp, branch_id, day_end, day});
      // An audit entry is written only for a day and branch that gained rows, and it carries their
      // count.
      if (added == 0) continue;
      write_audit(db, clock,
                  {organization_id, std::nullopt, "attendance.generate_absents", "attendance", std::nullopt,
                   std::nullopt, nullptr, nullptr,
                   {{"date", day}, {"branchId", branch_id}, {"count", added}}});
    }
  }
}

// Picks records with a clock-in but no clock-out, not yet incomplete, whose clock-in is at least
// kStaleOpenAfter old. It sets status to incomplete, adds REVIEW_REQUIRED and sets needs_review.
// The status filter means each record is changed at most once.
void mark_stale_open_days(Database& db, const Clock& clock, const std::string& organization_id) {
  const Instant now = clock.now();
  const std::string cutoff = format_instant(now - kStaleOpenAfter);
  for (const Row& r : db.query(
           "SELECT r.id, r.local_date, b.timezone, r.clock_in_flags FROM attendance_records r"
           " JOIN branches b ON b.id = r.branch_id"
           " WHERE r.organization_id = ? AND r.clock_out_at IS NULL AND r.clock_in_at IS NOT NULL"
           " AND r.status <> 'incomplete' AND r.clock_in_at <= ?",
           {organization_id, cutoff})) {
    // An old clock-in whose branch-local date is still today is left open.
    if (r.text(1) == local_date(now, r.text(2))) continue;  // still its own day
    auto flags = flags_from_json_text(r.text(3));
    add_flag(flags, "REVIEW_REQUIRED");
    db.run("UPDATE attendance_records SET status = 'incomplete', clock_in_flags = ?, needs_review = 1, updated_at = ?"
           " WHERE id = ?",
           {flags_to_json_text(flags), format_instant(now), r.text(0)});
  }
}

}  // namespace

// The clock-in checks are NOT NULL in the schema, so they are read as plain booleans. The flag
// columns default to '[]', so parse always gets an array.
nlohmann::json record_json(const Row& row) {
  return {
      {"id", row.text(0)},
      {"employeeId", row.text(1)},
      {"branchId", row.text(2)},
      {"localDate", row.text(3)},
      {"status", row.text(4)},
      {"score", row.integer(5)},
      {"mealEligible", row.integer(6) != 0},
      {"mealAllowanceAmount", row.integer(7)},
      {"clockInAt", text_or_null(row, 8)},
      {"clockInDeviceAt", text_or_null(row, 9)},
      {"clockInLatitude", real_or_null(row, 10)},
      {"clockInLongitude", real_or_null(row, 11)},
      {"clockInAccuracyM", real_or_null(row, 12)},
      {"clockInDistanceM", real_or_null(row, 13)},
      {"clockInGeofenceOk", row.integer(14) != 0},
      {"clockInAccuracyOk", row.integer(15) != 0},
      {"clockInFlags", nlohmann::json::parse(row.text(16))},
      {"clockOutAt", text_or_null(row, 17)},
      {"clockOutDeviceAt", text_or_null(row, 18)},
      {"clockOutLatitude", real_or_null(row, 19)},
      {"clockOutLongitude", real_or_null(row, 20)},
      {"clockOutAccuracyM", real_or_null(row, 21)},
      {"clockOutDistanceM", real_or_null(row, 22)},
      {"clockOutGeofenceOk", bool_or_null(row, 23)},
      {"clockOutAccuracyOk", bool_or_null(row, 24)},
      {"clockOutFlags", nlohmann::json::parse(row.text(25))},
      {"createdAt", row.text(26)},
      {"updatedAt", row.text(27)},
      {"employeeDisplayName", row.text(28)},
      {"branchName", row.text(29)},
      {"needsReview", row.integer(30) != 0},
      {"clockInHasSelfie", row.integer(31) != 0},
      {"clockOutHasSelfie", row.integer(32) != 0},
  };
}

// Returns JSON null when no row matches, including when the record's employee or branch row is
// missing.
nlohmann::json find_record_json(Database& db, const std::string& record_id) {
  auto row = db.query_one(std::string("SELECT ") + kRecordColumns + " " + kRecordJoins + " WHERE r.id = ?", {record_id});
  return row ? record_json(*row) : nlohmann::json();
}

// A branch without a stored rule is treated as working all seven days, so absences are generated
// for it on every day.
AttendanceRule rule_of_branch(Database& db, const std::string& branch_id) {
  if (auto rule = load_attendance_rule(db, branch_id)) return *rule;
  AttendanceRule none;
  none.working_days = {0, 1, 2, 3, 4, 5, 6};
  return none;
}

// When several days are open, the latest local_date decides; nullopt means no open clock-in.
std::optional<std::string> open_record_branch(Database& db, const std::string& employee_id) {
  auto row = db.query_one(
      "SELECT branch_id FROM attendance_records WHERE employee_id = ? AND clock_in_at IS NOT NULL"
      " AND clock_out_at IS NULL ORDER BY local_date DESC LIMIT 1",
      {employee_id});
  if (!row) return std::nullopt;
  return row->text(0);
}

// True as soon as one flag is in the review list; an empty list gives false.
bool flags_need_review(const std::vector<std::string>& flags) {
  static const std::vector<std::string> review = {"OUTSIDE_GEOFENCE",     "LOW_GPS_ACCURACY", "BRANCH_COORDS_MISSING",
                                                  "BRANCH_COARSE",        "SUSPICIOUS_TIMESTAMP",
                                                  "OFFLINE_SUBMISSION",   "DUPLICATE_ATTEMPT", "REVIEW_REQUIRED"};
  return std::any_of(flags.begin(), flags.end(), [](const std::string& flag) {
    return std::find(review.begin(), review.end(), flag) != review.end();
  });
}

std::vector<std::string> flags_from_json_text(const std::string& text) {
  return nlohmann::json::parse(text).get<std::vector<std::string>>();
}

std::string flags_to_json_text(const std::vector<std::string>& flags) { return nlohmann::json(flags).dump(); }

// Adds days through sys_days, so month and year borders roll over; for example, adding 1 to the
// last day of a month gives day 01 of the next month.
std::string add_days(const std::string& date, int days) {
  const std::chrono::year_month_day moved{parse_date(date) + std::chrono::days{days}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(moved.year()),
                static_cast<unsigned>(moved.month()), static_cast<unsigned>(moved.day()));
  return text;
}

// Uses c_encoding, which numbers Sunday 0 through Saturday 6, the numbering working_days uses.
int weekday_of_date(const std::string& date) {
  return static_cast<int>(std::chrono::weekday{parse_date(date)}.c_encoding());
}

// For a zone seven hours ahead of UTC, the epoch reads 07:00 locally, so minute_of_day is 420. The
// date's local midnight is then 17:00 UTC of the day before.
Instant local_day_start(const std::string& date, const std::string& zone) {
  // Indonesia's zones keep one offset all year: read it off the epoch.
  const auto offset = std::chrono::minutes{local_moment(Instant{}, zone).minute_of_day};
  return Instant{std::chrono::sys_days{parse_date(date)}} - offset;
}

// Both steps read the clock once each and act on one organization; callers run this before reading
// that organization's records.
void catch_up_attendance(Database& db, const Clock& clock, const std::string& organization_id) {
  generate_absences(db, clock, organization_id);
  mark_stale_open_days(db, clock, organization_id);
}

}  // namespace wirasta
