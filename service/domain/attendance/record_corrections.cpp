/*
 * Checks and applies a reviewer's correction to one attendance record. read_correction turns the
 * body into a RecordCorrection. correct_record loads the stored day, checks the new times against
 * it and writes each set field as its own UPDATE. It then compares JSON snapshots taken before and
 * after to build an adjustment row and an audit entry. mark_record_reviewed only clears the review
 * mark; neither function commits, so the caller's transaction decides what stays.
 */
#include "domain/attendance/record_corrections.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "domain/attendance/attendance_records.h"
#include "domain/attendance/evaluation.h"
#include "domain/audit/audit_writer.h"
#include "domain/auth/secrets.h"
#include "domain/text_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

// The statuses a reviewer may give a day.
constexpr std::array<std::string_view, 8> kCorrectableStatuses = {"present", "late",       "half_day", "absent",
                                                                  "leave",   "sick",       "permission", "holiday"};

// A clock-out this long after the clock-in is taken for a typing mistake.
constexpr std::chrono::hours kLongestDay{24};

// Only a string that parse_instant accepts gives an instant; a number, null or unreadable string
// is a 400 naming the field by `label`.
Instant read_instant(const nlohmann::json& value, const std::string& label) {
  if (value.is_string()) {
    if (auto at = parse_instant(value.get<std::string>())) return *at;
  }
  throw ApiError::invalid(label + " tidak terbaca.");
}

// A 422 rather than a 400: the body is well formed but contradicts the stored record.
void refuse(const std::string& message) { throw ApiError(422, "CORRECTION_REFUSED", message); }

// The record as stored, in the fields a correction reads.
struct StoredDay {
  std::string local_date;
  std::string zone;
  std::string branch_id;
  std::optional<Instant> clock_in_at;
  std::optional<Instant> clock_out_at;
};

// The zone comes from the record's branch through the join; a record that does not exist is a 404.
StoredDay load_day(Database& db, const std::string& record_id) {
  auto row = db.query_one(
      "SELECT r.local_date, b.timezone, r.branch_id, r.clock_in_at, r.clock_out_at FROM attendance_records r"
      " JOIN branches b ON b.id = r.branch_id WHERE r.id = ?",
      {record_id});
  if (!row) throw ApiError::not_found();
  StoredDay day{row->text(0), row->text(1), row->text(2), std::nullopt, std::nullopt};
  // A stored time that parse_instant cannot read is left empty instead of failing the load.
  if (!row->is_null(3)) day.clock_in_at = parse_instant(row->text(3));
  if (!row->is_null(4)) day.clock_out_at = parse_instant(row->text(4));
  return day;
}

// The correction's times win over the stored ones. For example, with a stored clock-in of 08:00
// and a correction that sets only the clock-out to 07:30, `out` is 07:30 and `in` is 08:00, so the
// correction is refused; a clock-out exactly 24 hours after clock-in passes, 24 hours and one
// second does not.
void check_times(const StoredDay& day, const RecordCorrection& c) {
  if (!c.clock_in_at && !c.clock_out_at) return;
  // A new clock-in must fall on the record's own local date in the branch zone, so a day cannot be
  // moved to another date.
  if (c.clock_in_at && local_date(*c.clock_in_at, day.zone) != day.local_date) {
    refuse("Jam masuk harus pada tanggal absen ini.");
  }
  const std::optional<Instant> in = c.clock_in_at ? c.clock_in_at : day.clock_in_at;
  const std::optional<Instant> out = c.clock_out_at ? *c.clock_out_at : day.clock_out_at;
  // With no clock-out, either none stored or one being removed, there is no order to check.
  if (!out) return;
  if (!in) refuse("Jam pulang butuh jam masuk.");
  if (*out <= *in) refuse("Jam pulang harus setelah jam masuk.");
  if (*out - *in > kLongestDay) refuse("Jam pulang paling lambat 24 jam setelah jam masuk.");
}

// The fields that differ, as {before, after}; bookkeeping left out.
std::pair<nlohmann::json, nlohmann::json> changed_fields(const nlohmann::json& before, const nlohmann::json& after) {
  nlohmann::json was = nlohmann::json::object();
  nlohmann::json is = nlohmann::json::object();
  // Only keys present in `after` are compared; a key missing from `before` counts as null, so a
  // field that appears is reported with a null old value.
  for (const auto& [key, value] : after.items()) {
    if (key == "updatedAt" || before.value(key, nlohmann::json()) == value) continue;
    was[key] = before.value(key, nlohmann::json());
    is[key] = value;
  }
  return {was, is};
}

}  // namespace

RecordCorrection read_correction(const JsonBody& body) {
  // Unknown fields are refused before any field is read; `reason` is always required.
  body.refuse_unknown({"reason", "status", "score", "mealEligible", "clockInAt", "clockOutAt", "markGpsValid"});
  RecordCorrection c;
  c.reason = checked_name(body.text("reason"), "Alasan", 3, 500);
  if (body.has("status")) {
    const auto status = body.optional_text("status");
    // A status that is present but null or outside kCorrectableStatuses is a 400; "incomplete",
    // "review_required" and "rejected" cannot be given by hand.
    if (!status || std::find(kCorrectableStatuses.begin(), kCorrectableStatuses.end(), *status) ==
                       kCorrectableStatuses.end()) {
      throw ApiError::invalid("Status tidak dikenal.");
    }
    c.status = *status;
  }
  if (body.has("score")) {
    const auto& score = body.value("score");
    // The range is checked on the 64-bit value before narrowing to int, so a huge number is
    // refused rather than wrapped.
    if (!score.is_number_integer() || score.get<std::int64_t>() < 0 || score.get<std::int64_t>() > 100) {
      throw ApiError::invalid("Skor harus angka utuh 0–100.");
    }
    c.score = score.get<int>();
  }
  if (body.has("mealEligible")) {
    if (!body.value("mealEligible").is_boolean()) throw ApiError::invalid("Uang makan harus ya atau tidak.");
    c.meal_eligible = body.value("mealEligible").get<bool>();
  }
  if (body.has("clockInAt")) c.clock_in_at = read_instant(body.value("clockInAt"), "Jam masuk");
  if (body.has("clockOutAt")) {
    const auto& out = body.value("clockOutAt");
    // An explicit null means removing the clock-out: the outer optional is set and holds nullopt.
    c.clock_out_at = out.is_null() ? std::optional<Instant>() : read_instant(out, "Jam pulang");
  }
  if (body.has("markGpsValid")) {
    // Only literal true is accepted; false is refused rather than ignored.
    if (body.value("markGpsValid") != true) throw ApiError::invalid("markGpsValid hanya boleh true.");
    c.mark_gps_valid = true;
  }
  return c;
}

void correct_record(Database& db, const Clock& clock, const std::string& organization_id,
                    const std::string& actor_user_id, const std::string& record_id, const RecordCorrection& c) {
  const nlohmann::json before = find_record_json(db, record_id);
  if (before.is_null()) throw ApiError::not_found();
  const StoredDay day = load_day(db, record_id);
  check_times(day, c);

  // One stamp serves as updated_at, the adjustment's created_at and the same moment for the whole
  // correction.
  const std::string stamp = format_instant(clock.now());
  if (c.status) {
    // The status is written to both status and clock_in_status.
    db.run("UPDATE attendance_records SET status = ?, clock_in_status = ? WHERE id = ?", {*c.status, *c.status, record_id});
  }
  if (c.score) db.run("UPDATE attendance_records SET score = ? WHERE id = ?", {std::int64_t{*c.score}, record_id});
  if (c.meal_eligible) {
    // Setting meal eligibility on takes the amount from the branch's current rule; setting it off
    // stores 0.
    const std::int64_t amount = *c.meal_eligible ? rule_of_branch(db, day.branch_id).meal_allowance_amount : 0;
    db.run("UPDATE attendance_records SET meal_eligible = ?, meal_allowance_amount = ? WHERE id = ?",
           {std::int64_t{*c.meal_eligible}, amount, record_id});
  }
  if (c.clock_in_at) {
    db.run("UPDATE attendance_records SET clock_in_at = ? WHERE id = ?", {format_instant(*c.clock_in_at), record_id});
  }
  if (c.clock_out_at) {
    if (*c.clock_out_at) {
      db.run("UPDATE attendance_records SET clock_out_at = ? WHERE id = ?",
             {format_instant(**c.clock_out_at), record_id});
    } else {
      // The reading of the removed clock-out stays as evidence; only the time goes.
      db.run("UPDATE attendance_records SET clock_out_at = NULL, clock_out_device_at = NULL WHERE id = ?", {record_id});
    }
  }
  if (c.mark_gps_valid) {
    // The flags come from the before snapshot; add_flag keeps GPS_OVERRIDE from being added twice
    // and applies its rule on NORMAL, and all four geofence and accuracy marks are set at once.
    auto flags = before["clockInFlags"].get<std::vector<std::string>>();
    add_flag(flags, "GPS_OVERRIDE");
    db.run("UPDATE attendance_records SET clock_in_geofence_ok = 1, clock_in_accuracy_ok = 1, clock_out_geofence_ok = 1,"
           " clock_out_accuracy_ok = 1, clock_in_flags = ? WHERE id = ?",
           {flags_to_json_text(flags), record_id});
  }
  // This runs on every correction, so each one clears review and moves updated_at.
  db.run("UPDATE attendance_records SET needs_review = 0, updated_at = ? WHERE id = ?", {stamp, record_id});
  const nlohmann::json after = find_record_json(db, record_id);

  auto [was, is] = changed_fields(before, after);
  // needsReview is left out of the emptiness test, so a correction that only clears review, or
  // sets fields to their current values, is "no change"; the updates already run are undone
  // because the caller does not commit after the throw.
  was.erase("needsReview");
  is.erase("needsReview");
  if (is.empty()) throw ApiError::invalid("Tidak ada perubahan.");
  // Once something else changed, the review change is put back into the audit diff.
  if (before["needsReview"] != after["needsReview"]) {
    was["needsReview"] = before["needsReview"];
    is["needsReview"] = after["needsReview"];
  }

  // The adjustment keeps the full snapshots, while the audit entry gets only the changed fields
  // plus the employee and local date.
  db.run("INSERT INTO attendance_adjustments (id, organization_id, record_id, actor_user_id, reason, previous_json,"
         " next_json, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
         {new_id(), organization_id, record_id, actor_user_id, c.reason, json_text(before), json_text(after), stamp});
  write_audit(db, clock,
              {organization_id, actor_user_id, "attendance.correct", "attendance_record", record_id, c.reason, was, is,
               {{"employeeId", before["employeeId"]}, {"localDate", before["localDate"]}}});
}

void mark_record_reviewed(Database& db, const Clock& clock, const std::string& record_id) {
  auto row = db.query_one("SELECT status, clock_in_flags FROM attendance_records WHERE id = ?", {record_id});
  if (!row) throw ApiError::not_found();
  auto flags = flags_from_json_text(row->text(1));
  // Other statuses are only taken out of review; add_flag keeps a second call from adding
  // LATE_REVIEWED again.
  if (row->text(0) == "late") add_flag(flags, "LATE_REVIEWED");
  db.run("UPDATE attendance_records SET needs_review = 0, clock_in_flags = ?, updated_at = ? WHERE id = ?",
         {flags_to_json_text(flags), format_instant(clock.now()), record_id});
}

}  // namespace wirasta
