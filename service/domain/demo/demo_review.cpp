/*
 * Stages attendance days that need review for five demo employees, writing over whatever the
 * history put on those dates, then corrects two of them through correct_record. find_staff
 * resolves each employee's branch site and branch-local today, and working_days_before lists
 * candidate dates newest first. stage_day writes a full record with clock-in, clock-out, position
 * and selfies shaped by a Shape. Dates are picked by index into those lists, so each staged day
 * keeps the same place relative to today. The guard on adjustments stops later runs once the
 * corrections exist.
 */
#include "domain/demo/demo_review.h"

#include <algorithm>
#include <vector>

#include "domain/attendance/attendance_records.h"
#include "domain/attendance/record_corrections.h"
#include "domain/auth/secrets.h"
#include "domain/branches/branches.h"
#include "domain/demo/demo_selfie.h"

namespace wirasta {

namespace {

// today is the date at the branch's own timezone, not the organization's.
struct StaffAtSite {
  std::string employee_id;
  std::string branch_id;
  BranchSite site;
  std::string today;
};

// Gives nothing when the employee is missing, has no branch, or the branch has no pin. A single
// nothing makes seed_demo_review stage none of the days.
std::optional<StaffAtSite> find_staff(Database& db, const Clock& clock, const std::string& organization_id,
                                  const std::string& name) {
  auto row = db.query_one(
      "SELECT id, branch_id FROM employees WHERE organization_id = ? AND name = ? AND branch_id IS NOT NULL",
      {organization_id, name});
  if (!row) return std::nullopt;
  StaffAtSite p{row->text(0), row->text(1), load_branch_site(db, row->text(1)), ""};
  if (!p.site.latitude || !p.site.longitude) return std::nullopt;
  p.today = local_date(clock.now(), p.site.timezone);
  return p;
}

// The branch's working days before today, newest first, within the history.
std::vector<std::string> working_days_before(Database& db, const StaffAtSite& p, int back) {
  const AttendanceRule rule = rule_of_branch(db, p.branch_id);
  std::vector<std::string> days;
  for (int i = 1; i <= back; ++i) {
    const std::string day = add_days(p.today, -i);
    if (std::find(rule.working_days.begin(), rule.working_days.end(), weekday_of_date(day)) != rule.working_days.end()) {
      days.push_back(day);
    }
  }
  return days;
}

// How one staged day went.
struct Shape {
  int in_minute = 7 * 60 + 45;  // branch-local
  std::string status = "present";
  int score = 100;
  // Both values are in metres.
  double accuracy_m = 12;
  double distance_m = 20;
  bool geofence_ok = true;
  bool accuracy_ok = true;
  std::vector<std::string> flags = {"NORMAL"};
  bool offline = false;
};

// Writes the day as `shape` says, over whatever the history put there, with
// both selfies and a clock-out at 17:10; it goes to review.
std::string stage_day(Database& db, const std::string& organization_id, const StaffAtSite& p, const std::string& date,
                      const Shape& shape) {
  // Clock-in and clock-out are both counted from midnight at the branch, so the times are
  // branch-local.
  const Instant in = local_day_start(date, p.site.timezone) + std::chrono::minutes{shape.in_minute};
  const Instant out = local_day_start(date, p.site.timezone) + std::chrono::minutes{17 * 60 + 10};
  const std::string in_at = format_instant(in);
  // Sent from the queue an hour after the fact.
  const std::string received = shape.offline ? format_instant(in + std::chrono::hours{1}) : in_at;
  // Every staged day is marked meal-eligible, with the amount taken from the branch rule.
  const std::int64_t meal = rule_of_branch(db, p.branch_id).meal_allowance_amount;
  // About the distance away from the pin, northwards.
  const double latitude = *p.site.latitude + shape.distance_m / 111'320.0;
  // An existing record keeps its id. Otherwise a bare row is inserted first, so the single UPDATE
  // below fills every field either way.
  auto existing = db.query_one("SELECT id FROM attendance_records WHERE employee_id = ? AND local_date = ?",
                               {p.employee_id, date});
  const std::string id = existing ? existing->text(0) : new_id();
  if (!existing) {
    db.run("INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status,"
           " created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
           {id, organization_id, p.employee_id, p.branch_id, date, shape.status, received, received});
  }
  // clock_in_status mirrors status. The clock-out is always at the pin with good values,
  // needs_review is set, and created_at and updated_at take the received time, which is an hour
  // later for offline days.
  db.run(
      "UPDATE attendance_records SET status = ?, clock_in_status = ?, score = ?, meal_eligible = 1,"
      " meal_allowance_amount = ?, clock_in_at = ?, clock_in_device_at = ?, clock_in_latitude = ?,"
      " clock_in_longitude = ?, clock_in_accuracy_m = ?, clock_in_distance_m = ?, clock_in_geofence_ok = ?,"
      " clock_in_accuracy_ok = ?, clock_in_flags = ?, clock_out_at = ?, clock_out_device_at = ?,"
      " clock_out_latitude = ?, clock_out_longitude = ?, clock_out_accuracy_m = 10, clock_out_distance_m = 0,"
      " clock_out_geofence_ok = 1, clock_out_accuracy_ok = 1, clock_out_flags = '[\"NORMAL\"]', needs_review = 1,"
      " created_at = ?, updated_at = ? WHERE id = ?",
      {shape.status, shape.status, std::int64_t{shape.score}, meal, in_at, in_at, latitude, *p.site.longitude,
       shape.accuracy_m, shape.distance_m, std::int64_t{shape.geofence_ok}, std::int64_t{shape.accuracy_ok},
       flags_to_json_text(shape.flags), format_instant(out), format_instant(out), *p.site.latitude,
       *p.site.longitude, received, received, id});
  // Adds one selfie per kind. OR IGNORE leaves alone a selfie row that would clash with one
  // already stored.
  for (const char* kind : {"clock_in", "clock_out"}) {
    db.run("INSERT OR IGNORE INTO attendance_selfies (record_id, kind, jpeg, sha256, created_at) VALUES (?, ?, ?, ?, ?)",
           {id, std::string(kind), demo_selfie_jpeg(), token_digest(demo_selfie_jpeg()), received});
  }
  return id;
}

// Gives an empty string when no user has that email; seed_demo_review stops on an empty id.
std::string user_id(Database& db, const std::string& email) {
  auto row = db.query_one("SELECT id FROM user WHERE email = ?", {email});
  return row ? row->text(0) : std::string();
}

// Sets only the reason; each caller then fills in the fields it corrects.
RecordCorrection correction(const std::string& reason) {
  RecordCorrection c;
  c.reason = reason;
  return c;
}

}  // namespace

void seed_demo_review(Database& db, const Clock& clock, const std::string& organization_id) {
  // Once: a business whose records were ever corrected keeps its review state.
  if (db.query_one("SELECT 1 FROM attendance_adjustments WHERE organization_id = ?", {organization_id})) return;
  const std::string owner = user_id(db, "owner@wirasta.test");
  const std::string supervisor = user_id(db, "supervisor@wirasta.test");
  const auto agus = find_staff(db, clock, organization_id, "Agus Setiawan");
  const auto siti = find_staff(db, clock, organization_id, "Siti Aminah");
  const auto wahyu = find_staff(db, clock, organization_id, "Wahyu Hidayat");
  const auto budi = find_staff(db, clock, organization_id, "Budi Santoso");
  const auto dewi = find_staff(db, clock, organization_id, "Dewi Lestari");
  // All five staff and both users must resolve, or nothing is staged.
  if (!agus || !siti || !wahyu || !budi || !dewi || owner.empty() || supervisor.empty()) return;

  // A late day at 08:35 with score 75, reused for Agus, Dewi, Siti and Budi.
  Shape late;
  late.in_minute = 8 * 60 + 35;
  late.status = "late";
  late.score = 75;

  // Waiting for a reviewer.
  stage_day(db, organization_id, *agus, working_days_before(db, *agus, 3).front(), late);
  Shape outside;
  outside.distance_m = 850;
  outside.geofence_ok = false;
  outside.flags = {"OUTSIDE_GEOFENCE"};
  // Siti's list is kept because she is staged twice, at indexes 1 and 4, so the two days never
  // coincide. Budi's list is kept for the same reason.
  const auto siti_days = working_days_before(db, *siti, 14);
  stage_day(db, organization_id, *siti, siti_days.at(1), outside);
  Shape offline;
  offline.offline = true;
  offline.flags = {"OFFLINE_SUBMISSION"};
  stage_day(db, organization_id, *wahyu, working_days_before(db, *wahyu, 14).at(2), offline);
  const auto budi_days = working_days_before(db, *budi, 14);
  Shape blurry;
  // Accuracy is set 40 m beyond the branch's maximum, so the accuracy check fails.
  blurry.accuracy_m = load_branch_site(db, budi->branch_id).max_gps_accuracy_m + 40;
  blurry.accuracy_ok = false;
  blurry.flags = {"LOW_GPS_ACCURACY"};
  stage_day(db, organization_id, *budi, budi_days.at(3), blurry);
  // Last week: the first working day at least seven days back.
  for (const std::string& day : working_days_before(db, *dewi, 14)) {
    if (day <= add_days(dewi->today, -7)) {
      stage_day(db, organization_id, *dewi, day, late);
      break;
    }
  }

  // Siti was sick; the note came later.
  RecordCorrection sick = correction("Surat dokter");
  sick.status = "sick";
  sick.score = 0;
  sick.meal_eligible = false;
  correct_record(db, clock, organization_id, supervisor, stage_day(db, organization_id, *siti, siti_days.at(4), late),
                 sick);

  // Budi's late day, put right twice: first the status, then the clock-in.
  const std::string date = budi_days.at(6);
  const std::string budi_late = stage_day(db, organization_id, *budi, date, late);
  RecordCorrection present = correction("Ban bocor di jalan, sudah lapor atasan");
  present.status = "present";
  present.score = 100;
  correct_record(db, clock, organization_id, supervisor, budi_late, present);
  RecordCorrection earlier = correction("Jam masuk sesuai buku tamu");
  earlier.clock_in_at = local_day_start(date, budi->site.timezone) + std::chrono::minutes{7 * 60 + 58};
  correct_record(db, clock, organization_id, owner, budi_late, earlier);
}

}  // namespace wirasta
