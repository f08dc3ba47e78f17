/*
 * Serves the clock-in, clock-out and today endpoints. A clock request is read from an upload form
 * into a ClockRequest, and the caller is resolved to an active employee with a branch. Overdue
 * attendance is then caught up, a reused idempotency key is refused, and the action's time is
 * fixed. Next the action is evaluated against the branch site and rule, and the record, key and
 * selfie are written in one transaction, with the stored record sent back. A repeated clock-in or
 * clock-out is flagged on the existing record in its own committed transaction before the 409 is
 * thrown.
 */
#include "domain/attendance/clock_routes.h"

#include <map>
#include <regex>

#include "app/app.h"
#include "domain/attendance/attendance_records.h"
#include "domain/attendance/evaluation.h"
#include "domain/attendance/position_input.h"
#include "domain/auth/secrets.h"
#include "domain/branches/branches.h"
#include "http/api_error.h"
#include "http/upload.h"

namespace wirasta {

namespace {

// Cap passed to read_upload for the selfie image.
constexpr std::size_t kMaxSelfieBytes = 512 * 1024;
// An online action whose device time is more than 5 minutes away from the server's now is still
// recorded at the server's now, but it is flagged as suspicious.
constexpr auto kDeviceClockTolerance = std::chrono::minutes{5};
// Offline actions whose device time is older than this are refused with 422 TOO_OLD.
constexpr auto kOfflineMaxAge = std::chrono::days{7};

// What one clock request carries, checked.
struct ClockRequest {
  PositionReading position;
  std::optional<Instant> device_at;
  std::optional<std::string> key;
  bool offline = false;
  std::optional<std::string> selfie;
  std::string selfie_sha256;
};

// The text lambda turns an absent field into an empty string, so sending a field empty is the same
// as leaving it out. The checks run in form order, and the first failure throws.
ClockRequest read_clock_request(const httplib::Request& request) {
  const UploadForm form =
      read_upload(request, {{"latitude", "longitude", "accuracyM", "deviceAt", "idempotencyKey", "offline", "photoChecksum"},
                            "selfie",
                            kMaxSelfieBytes,
                            false});
  const auto text = [&](const std::string& name) {
    const auto found = form.text.find(name);
    return found == form.text.end() ? std::string() : found->second;
  };
  ClockRequest r;
  const auto position = position_from_text(text("latitude"), text("longitude"), text("accuracyM"));
  if (!position) throw ApiError::invalid("Lokasi wajib dikirim.");
  r.position = *position;
  if (const std::string device_at = text("deviceAt"); !device_at.empty()) {
    r.device_at = parse_instant(device_at);
    if (!r.device_at) throw ApiError::invalid("Waktu perangkat tidak valid.");
  }
  if (const std::string key = text("idempotencyKey"); !key.empty()) {
    // regex_match must match the whole key, so a key of 65 characters, or one with an underscore,
    // is refused.
    static const std::regex shape("[A-Za-z0-9-]{1,64}");
    if (!std::regex_match(key, shape)) throw ApiError::invalid("Kunci absen tidak valid.");
    r.key = key;
  }
  const std::string offline = text("offline");
  if (!offline.empty() && offline != "1" && offline != "0") throw ApiError::invalid("Nilai offline tidak valid.");
  r.offline = offline == "1";
  // action_time dereferences device_at for offline actions without checking, so this check is its
  // precondition.
  if (r.offline && !r.device_at) throw ApiError::invalid("Waktu perangkat wajib untuk absen yang dikirim ulang.");
  r.selfie = form.image;
  if (r.selfie) r.selfie_sha256 = token_digest(*r.selfie);
  if (const std::string checksum = text("photoChecksum"); !checksum.empty()) {
    // A checksum sent without a selfie is refused too. A selfie sent without a checksum is
    // accepted.
    if (!r.selfie || checksum != r.selfie_sha256) throw ApiError::invalid("Checksum foto tidak cocok.");
  }
  return r;
}

// When the action counts as made, and whether the device's clock looks wrong.
struct ActionTime {
  Instant at;
  bool suspicious = false;
};

// Online example: now 08:00, device 08:06 gives {08:00, suspicious}. Offline: a device time ahead
// of now counts at now and is suspicious, one older than 7 days throws, and any other counts at
// the device time.
ActionTime action_time(Instant now, const ClockRequest& r) {
  if (!r.offline) {
    const bool off = r.device_at && (*r.device_at > now + kDeviceClockTolerance || *r.device_at < now - kDeviceClockTolerance);
    return {now, off};
  }
  // Offline actions count at the device's time: that is when they were made.
  if (*r.device_at > now) return {now, true};
  if (*r.device_at < now - kOfflineMaxAge) {
    throw ApiError(422, "TOO_OLD", "Absen luring lebih dari 7 hari tidak bisa dikirim.");
  }
  return {*r.device_at, false};
}

struct Staff {
  std::string employee_id;
  std::string branch_id;
};

// The caller's employee record, fit to clock.
Staff clocking_staff(RequestContext& ctx) {
  const Principal& p = ctx.principal();
  if (!p.employee) throw ApiError(422, "NO_EMPLOYEE", "Belum punya data karyawan. Hubungi Owner.");
  if (p.employee->status != "active") throw ApiError::forbidden("Data karyawan Anda tidak aktif. Hubungi Owner.");
  if (!p.employee->branch_id) {
    throw ApiError(422, "NO_BRANCH", "Anda belum terdaftar di cabang mana pun. Hubungi Owner.");
  }
  return {p.employee->id, *p.employee->branch_id};
}

// A branch row that is missing is treated the same as an archived one.
void require_active_branch(Database& db, const std::string& branch_id) {
  auto row = db.query_one("SELECT is_active FROM branches WHERE id = ?", {branch_id});
  if (!row || row->integer(0) == 0) throw ApiError(422, "BRANCH_ARCHIVED", "Cabang Anda sudah diarsipkan.");
}

// This only reads. The key is stored later, in store_key_and_selfie, inside the record's
// transaction, so a request refused after this point leaves no key and can be sent again.
void refuse_repeated_key(Database& db, const Staff& staff, const ClockRequest& r) {
  if (r.key && db.query_one("SELECT 1 FROM attendance_keys WHERE employee_id = ? AND idempotency_key = ?",
                            {staff.employee_id, *r.key})) {
    throw ApiError(409, "ALREADY_RECORDED", "Absen ini sudah tercatat.");
  }
}

void store_key_and_selfie(Database& db, const Staff& staff, const ClockRequest& r, const std::string& record_id,
                          const std::string& kind, const std::string& stamp) {
  if (r.key) {
    db.run("INSERT INTO attendance_keys (employee_id, idempotency_key, record_id, created_at) VALUES (?, ?, ?, ?)",
           {staff.employee_id, *r.key, record_id, stamp});
  }
  if (r.selfie) {
    // The selfie is written in the same transaction as the record. A conflicting row already in
    // the table is replaced instead of failing the insert.
    db.run("INSERT OR REPLACE INTO attendance_selfies (record_id, kind, jpeg, sha256, created_at) VALUES (?, ?, ?, ?, ?)",
           {record_id, kind, *r.selfie, r.selfie_sha256, stamp});
  }
}

// Adds a flag to one side of a record and sends it to review, committed on
// its own: the 409 that follows must not undo it.
void flag_duplicate(Database& db, const std::string& record_id, const char* column, const std::string& flags_text,
                    const std::string& stamp) {
  // add_flag removes NORMAL, so a record flagged only NORMAL ends up flagged only
  // DUPLICATE_ATTEMPT. The column name is joined into the SQL text, and the callers pass only the
  // two fixed flag-column literals.
  auto flags = flags_from_json_text(flags_text);
  add_flag(flags, "DUPLICATE_ATTEMPT");
  db.run(std::string("UPDATE attendance_records SET ") + column + " = ?, needs_review = 1, updated_at = ? WHERE id = ?",
         {flags_to_json_text(flags), stamp, record_id});
}

// Statuses that already fill a day. clock_in lets an absent record through only when it was
// generated.
bool is_leave_status(const std::string& status) {
  return status == "leave" || status == "sick" || status == "permission" || status == "holiday" || status == "absent";
}

// A status outside the map is shown as its raw value.
std::string status_label(const std::string& status) {
  static const std::map<std::string, std::string> labels = {
      {"leave", "Cuti"}, {"sick", "Sakit"}, {"permission", "Izin"}, {"holiday", "Libur"}, {"absent", "Alpa"}};
  const auto found = labels.find(status);
  return found == labels.end() ? status : found->second;
}

// Catch-up runs first, so the day's generated absence or stale state exists before the record is
// looked up. The key check comes before action_time, so a resent offline action already stored
// gets 409 ALREADY_RECORDED even when it is older than 7 days.
void clock_in(RequestContext& ctx) {
  const ClockRequest r = read_clock_request(ctx.request);
  const Staff staff = clocking_staff(ctx);
  Database& db = ctx.db();
  const Clock& clock = ctx.app.clock();
  const std::string stamp = format_instant(clock.now());
  catch_up_attendance(db, clock, ctx.organization_id());
  require_active_branch(db, staff.branch_id);
  refuse_repeated_key(db, staff, r);
  // Reads the clock again; stamp came from an earlier reading.
  const ActionTime when = action_time(clock.now(), r);

  const BranchSite site = load_branch_site(db, staff.branch_id);
  const AttendanceRule rule = rule_of_branch(db, staff.branch_id);
  ClockEvaluation e = evaluate_clock(site, rule, when.at, r.position);
  // complete_for_action adds BRANCH_COARSE or NORMAL, and it clears meal eligibility when the rule
  // pays no allowance.
  complete_for_action(e, site, rule);

  // The day is the branch-local date of the action.
  auto existing = db.query_one(
      "SELECT id, status, clock_in_at, clock_in_flags FROM attendance_records WHERE employee_id = ? AND local_date = ?",
      {staff.employee_id, e.local_date});
  // Column 2 is clock_in_at, so any record of this date that already has a clock-in counts as a
  // duplicate, whatever its status.
  if (existing && !existing->is_null(2)) {
    {
      // Committed before the throw, so the DUPLICATE_ATTEMPT flag and the review mark stay.
      Transaction tx(db);
      flag_duplicate(db, existing->text(0), "clock_in_flags", existing->text(3), stamp);
      tx.commit();
    }
    throw ApiError(409, "DUPLICATE_ATTEMPT", "Anda sudah absen masuk hari ini.");
  }
  // A generated absence is recognised by its status together with its flag text holding
  // ABSENT_GENERATED. An absent record without that flag still blocks the day.
  const bool generated_absence =
      existing && existing->text(1) == "absent" && existing->text(3).find("ABSENT_GENERATED") != std::string::npos;
  // For example, a sick record for the day gives 422 DAY_TAKEN with that status's label.
  if (existing && !generated_absence && is_leave_status(existing->text(1))) {
    throw ApiError(422, "DAY_TAKEN", "Hari ini tercatat " + status_label(existing->text(1)) + ".");
  }

  const bool selfie_missing = rule.selfie_required && !r.selfie;
  // Offline actions are never refused here. One that evaluation rejected is still stored with
  // status rejected and score 0, together with the refusal flags.
  if (!r.offline) {
    if (!e.allowed) throw ApiError(422, "CLOCK_REFUSED", reason_label(e.reason));
    if (selfie_missing) throw ApiError(422, "SELFIE_REQUIRED", "Selfie wajib diambil untuk absen di cabang ini.");
  }
  std::vector<std::string> flags = e.flags;
  if (when.suspicious) add_flag(flags, "SUSPICIOUS_TIMESTAMP");
  if (r.offline) add_flag(flags, "OFFLINE_SUBMISSION");
  if (r.offline && selfie_missing) add_flag(flags, "REVIEW_REQUIRED");
  // A late clock-in always goes to review, even when its flags alone would not send it.
  const bool needs_review = flags_need_review(flags) || e.status == "late";
  // Stored as its own column, since the evaluation only flags accuracy when it exceeds the limit
  // and a branch without coordinates skips that check.
  const bool accuracy_ok = r.position.accuracy_m <= site.max_gps_accuracy_m;

  // Reusing a generated absence's id lets the upsert overwrite that row. On conflict,
  // organization_id, created_at and the clock-out columns are left as they were.
  const std::string id = existing ? existing->text(0) : new_id();
  Transaction tx(db);
  db.run(
      "INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status, clock_in_status,"
      " score, meal_eligible, meal_allowance_amount, clock_in_at, clock_in_device_at, clock_in_latitude,"
      " clock_in_longitude, clock_in_accuracy_m, clock_in_distance_m, clock_in_geofence_ok, clock_in_accuracy_ok,"
      " clock_in_flags, needs_review, created_at, updated_at)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
      " ON CONFLICT (employee_id, local_date) DO UPDATE SET branch_id = excluded.branch_id, status = excluded.status,"
      " clock_in_status = excluded.clock_in_status, score = excluded.score, meal_eligible = excluded.meal_eligible,"
      " meal_allowance_amount = excluded.meal_allowance_amount, clock_in_at = excluded.clock_in_at,"
      " clock_in_device_at = excluded.clock_in_device_at, clock_in_latitude = excluded.clock_in_latitude,"
      " clock_in_longitude = excluded.clock_in_longitude, clock_in_accuracy_m = excluded.clock_in_accuracy_m,"
      " clock_in_distance_m = excluded.clock_in_distance_m, clock_in_geofence_ok = excluded.clock_in_geofence_ok,"
      " clock_in_accuracy_ok = excluded.clock_in_accuracy_ok, clock_in_flags = excluded.clock_in_flags,"
      " needs_review = excluded.needs_review, updated_at = excluded.updated_at",
      {id,
       ctx.organization_id(),
       staff.employee_id,
       staff.branch_id,
       e.local_date,
       e.status,
       e.status,
       static_cast<std::int64_t>(e.score),
       static_cast<std::int64_t>(e.meal_eligible),
       e.meal_eligible ? rule.meal_allowance_amount : std::int64_t{0},
       format_instant(when.at),
       r.device_at ? SqlValue(format_instant(*r.device_at)) : SqlValue(nullptr),
       r.position.latitude,
       r.position.longitude,
       r.position.accuracy_m,
       e.distance_m ? SqlValue(*e.distance_m) : SqlValue(nullptr),
       static_cast<std::int64_t>(e.geofence_ok),
       static_cast<std::int64_t>(accuracy_ok),
       flags_to_json_text(flags),
       static_cast<std::int64_t>(needs_review),
       stamp,
       stamp});
  // Key and selfie are written inside the record's transaction, so they exist only when the record
  // does.
  store_key_and_selfie(db, staff, r, id, "clock_in", stamp);
  tx.commit();
  // Read back after commit, so the response shows the stored row with its joined names.
  ctx.send_json(200, {{"record", find_record_json(db, id)}});
}

// The record a clock-out closes: the one of the action's day, else the
// previous day's (a night shift, or a forgotten clock-out).
struct OpenDay {
  std::string id;
  std::string branch_id;
  std::string clock_in_at;
  bool closed = false;
  std::string clock_out_flags;
};

// Reads the two latest clocked-in records and works out "today" for each one in its own branch's
// timezone. Today's record is returned even when it is closed, so a second clock-out is a
// duplicate. Yesterday's record is returned only when it is still open. Example: today's record
// closed and yesterday's open gives today's record, and the result is 409.
std::optional<OpenDay> day_to_close(Database& db, const std::string& employee_id, Instant at) {
  std::optional<OpenDay> previous;
  for (const Row& row : db.query(
           "SELECT r.id, r.branch_id, r.clock_in_at, r.clock_out_at IS NOT NULL, r.clock_out_flags, r.local_date,"
           " b.timezone FROM attendance_records r JOIN branches b ON b.id = r.branch_id"
           " WHERE r.employee_id = ? AND r.clock_in_at IS NOT NULL ORDER BY r.local_date DESC LIMIT 2",
           {employee_id})) {
    const std::string today = local_date(at, row.text(6));
    OpenDay day{row.text(0), row.text(1), row.text(2), row.integer(3) != 0, row.text(4)};
    if (row.text(5) == today) return day;
    if (row.text(5) == add_days(today, -1) && !day.closed && !previous) previous = day;
  }
  return previous;
}

// Site, rule and evaluation come from the record's branch, not the employee's current one, so a
// clock-out after a branch move is measured where the day began.
void clock_out(RequestContext& ctx) {
  const ClockRequest r = read_clock_request(ctx.request);
  const Staff staff = clocking_staff(ctx);
  Database& db = ctx.db();
  const Clock& clock = ctx.app.clock();
  const std::string stamp = format_instant(clock.now());
  catch_up_attendance(db, clock, ctx.organization_id());
  refuse_repeated_key(db, staff, r);
  const ActionTime when = action_time(clock.now(), r);

  const auto day = day_to_close(db, staff.employee_id, when.at);
  if (!day) throw ApiError(422, "NOT_CLOCKED_IN", "Belum ada absen masuk untuk ditutup.");
  if (day->closed) {
    {
      Transaction tx(db);
      flag_duplicate(db, day->id, "clock_out_flags", day->clock_out_flags, stamp);
      tx.commit();
    }
    throw ApiError(409, "DUPLICATE_ATTEMPT", "Anda sudah absen pulang hari ini.");
  }
  // Compares formatted instant text against the stored clock_in_at, which was written with
  // format_instant.
  if (format_instant(when.at) < day->clock_in_at) {
    throw ApiError(422, "BEFORE_CLOCK_IN", "Waktu absen pulang lebih awal dari absen masuk.");
  }

  const BranchSite site = load_branch_site(db, day->branch_id);
  const AttendanceRule rule = rule_of_branch(db, day->branch_id);
  ClockEvaluation e = evaluate_clock(site, rule, when.at, r.position);
  complete_for_action(e, site, rule);
  // Only position refusals block an online clock-out. A non-working day or a time after the last
  // window does not block it, and the evaluation's status and score are not written.
  const bool position_refused =
      e.reason == "outside_geofence" || e.reason == "low_gps_accuracy" || e.reason == "branch_coords_missing";
  const bool selfie_missing = rule.selfie_required && !r.selfie;
  if (!r.offline) {
    if (position_refused) throw ApiError(422, "CLOCK_REFUSED", reason_label(e.reason));
    if (selfie_missing) throw ApiError(422, "SELFIE_REQUIRED", "Selfie wajib diambil untuk absen di cabang ini.");
  }
  std::vector<std::string> flags = e.flags;
  if (when.suspicious) add_flag(flags, "SUSPICIOUS_TIMESTAMP");
  if (r.offline) add_flag(flags, "OFFLINE_SUBMISSION");
  if (r.offline && selfie_missing) add_flag(flags, "REVIEW_REQUIRED");

  // needs_review is raised with MAX and never lowered, so a review set at clock-in or by a
  // duplicate survives a clean clock-out.
  Transaction tx(db);
  // A day shown as incomplete while it was left open gets its clock-in verdict back.
  db.run(
      "UPDATE attendance_records SET status = CASE WHEN status = 'incomplete' THEN COALESCE(clock_in_status, status)"
      " ELSE status END, clock_out_at = ?, clock_out_device_at = ?, clock_out_latitude = ?, clock_out_longitude = ?,"
      " clock_out_accuracy_m = ?, clock_out_distance_m = ?, clock_out_geofence_ok = ?, clock_out_accuracy_ok = ?,"
      " clock_out_flags = ?, needs_review = MAX(needs_review, ?), updated_at = ? WHERE id = ?",
      {format_instant(when.at),
       r.device_at ? SqlValue(format_instant(*r.device_at)) : SqlValue(nullptr),
       r.position.latitude,
       r.position.longitude,
       r.position.accuracy_m,
       e.distance_m ? SqlValue(*e.distance_m) : SqlValue(nullptr),
       static_cast<std::int64_t>(e.geofence_ok),
       static_cast<std::int64_t>(r.position.accuracy_m <= site.max_gps_accuracy_m),
       flags_to_json_text(flags),
       static_cast<std::int64_t>(flags_need_review(flags)),
       stamp,
       day->id});
  // Key and selfie are stored as kind clock_out on the same record inside this transaction.
  store_key_and_selfie(db, staff, r, day->id, "clock_out", stamp);
  tx.commit();
  ctx.send_json(200, {{"record", find_record_json(db, day->id)}});
}

// Catch-up is committed in its own transaction before the snapshot is read. A caller with no
// employee record gets the snapshot with every key null or false.
void today(RequestContext& ctx) {
  Database& db = ctx.db();
  const Clock& clock = ctx.app.clock();
  const Instant now = clock.now();
  {
    Transaction tx(db);
    catch_up_attendance(db, clock, ctx.organization_id());
    tx.commit();
  }
  const Principal& p = ctx.principal();
  nlohmann::json snapshot = {{"record", nullptr},     {"open", false},      {"employee", nullptr},
                             {"branch", nullptr},     {"evaluation", nullptr}, {"staleOpen", nullptr}};
  if (!p.employee) {
    ctx.send_json(200, snapshot);
    return;
  }
  const auto employee = db.query_one("SELECT id, name, status, branch_id, attendance_required FROM employees WHERE id = ?",
                                     {p.employee->id});
  snapshot["employee"] = {{"id", employee->text(0)},
                          {"name", employee->text(1)},
                          {"status", employee->text(2)},
                          {"active", employee->text(2) == "active"},
                          {"branchId", employee->is_null(3) ? nlohmann::json() : nlohmann::json(employee->text(3))},
                          {"attendanceRequired", employee->integer(4) != 0}};

  // Today's record, else an earlier day still open.
  std::optional<std::string> branch_id = p.employee->branch_id;
  nlohmann::json record;
  if (branch_id) {
    // "Today" is the date in the timezone of the employee's current branch.
    const std::string today = local_date(now, load_branch_site(db, *branch_id).timezone);
    if (auto row = db.query_one("SELECT id FROM attendance_records WHERE employee_id = ? AND local_date = ?",
                                {p.employee->id, today})) {
      record = find_record_json(db, row->text(0));
    }
  }
  // Falls back to the most recent open record on any date, and that record's branch then drives
  // the evaluation.
  if (record.is_null()) {
    if (auto row = db.query_one("SELECT id FROM attendance_records WHERE employee_id = ? AND clock_in_at IS NOT NULL"
                                " AND clock_out_at IS NULL ORDER BY local_date DESC LIMIT 1",
                                {p.employee->id})) {
      record = find_record_json(db, row->text(0));
      branch_id = record["branchId"].get<std::string>();
    }
  }
  if (!record.is_null()) {
    const bool open = !record["clockInAt"].is_null() && record["clockOutAt"].is_null();
    snapshot["record"] = record;
    snapshot["open"] = open;
    // An open record marked incomplete by catch-up is reported as stale, with its date.
    if (open && record["status"] == "incomplete") snapshot["staleOpen"] = {{"localDate", record["localDate"]}};
    // The open record's branch overrides the current one, because clock_out measures against the
    // record's branch.
    if (open) branch_id = record["branchId"].get<std::string>();  // a clock-out after a branch move
  }
  if (branch_id) {
    const BranchSite site = load_branch_site(db, *branch_id);
    const AttendanceRule rule = rule_of_branch(db, *branch_id);
    // With no position, only the working day and the windows are checked, so the preview never
    // reports geofence or accuracy refusals.
    ClockEvaluation e = evaluate_clock(site, rule, now, std::nullopt);
    complete_for_action(e, site, rule);
    snapshot["branch"] = branch_json(db, *branch_id);
    snapshot["evaluation"] = evaluation_json(e);
  }
  ctx.send_json(200, snapshot);
}

}  // namespace

// Today can be read with any of the four attendance permissions, while each clock action needs its
// own permission.
void add_attendance_clock_routes(Router& router) {
  router.add("GET", "/api/attendance/today",
             Access::member().any_of({"attendance.clock_in", "attendance.clock_out", "attendance.view_own",
                                      "attendance.view_all"}),
             today);
  router.add("POST", "/api/attendance/clock-in", Access::member().any_of({"attendance.clock_in"}), clock_in);
  router.add("POST", "/api/attendance/clock-out", Access::member().any_of({"attendance.clock_out"}), clock_out);
}

}  // namespace wirasta
