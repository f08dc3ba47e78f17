/*
 * Drives the clock-in and clock-out routes with real multipart requests against a test server
 * whose clock each test sets. Action describes one submission, and clock() turns it into form
 * parts, leaving out every empty field so that a test drops a part by blanking it. ClockServer
 * starts each test from the demo data with no attendance and with all staff hired on the Sunday
 * before 2027-03-01, so missing days and generated absences can only begin on that Monday. The
 * tests cover clock-in verdicts and flags, meal allowance, idempotency keys, duplicates, offline
 * submissions, night shifts, stale open days, generated absences, time zones, input checks, rights
 * and the record listing. A last test checks the demo attendance seeding against the clock.
 */
#include <gtest/gtest.h>

#include "domain/auth/secrets.h"
#include "domain/demo/demo_attendance.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// Makassar's pin (Budi's branch, Asia/Makassar, UTC+8, selfie required).
constexpr const char* kPinLatitude = "-5.1339";
constexpr const char* kPinLongitude = "119.4881";

// The defaults make a valid online clock-in at the branch pin, with 10 m accuracy and a selfie.
// device_at and key are sent only when a test sets them.
struct Action {
  std::string latitude = kPinLatitude;
  std::string longitude = kPinLongitude;
  std::string accuracy = "10";
  std::string device_at;
  std::string key;
  bool offline = false;
  bool selfie = true;
  // These parts are appended after the standard ones. Tests use them for a checksum, an unknown
  // part or a second part of the same name.
  httplib::MultipartFormDataItems extra;
};

// Posts to /api/attendance/ followed by `which`, with the token as a bearer header. An empty token
// still sends the header, and the route answers that with 401.
httplib::Result clock(TestServer& server, const std::string& token, const std::string& which, const Action& a) {
  httplib::MultipartFormDataItems items;
  const auto text = [&](const std::string& name, const std::string& value) {
    // An empty value sends no part at all, which is how a test leaves a field out.
    if (!value.empty()) items.push_back({name, value, "", ""});
  };
  text("latitude", a.latitude);
  text("longitude", a.longitude);
  text("accuracyM", a.accuracy);
  text("deviceAt", a.device_at);
  text("idempotencyKey", a.key);
  if (a.offline) text("offline", "1");
  // The selfie goes as a file part with a file name and JPEG type, holding the test JPEG bytes.
  if (a.selfie) items.push_back({"selfie", kTestJpeg, "selfie.jpg", "image/jpeg"});
  items.insert(items.end(), a.extra.begin(), a.extra.end());
  auto client = server.client();
  return client.Post(("/api/attendance/" + which).c_str(), {{"Authorization", "Bearer " + token}}, items);
}

// The demo without its attendance, its staff employed since Sunday
// 2027-02-28, so that the days the tests play on are the first working days
// anyone could have missed.
struct ClockServer : TestServer {
  ClockServer() {
    // With no attendance rows at the start, every record a test sees was made by that test or by
    // absence generation.
    scalar("DELETE FROM attendance_records");
    app().clock().set(*parse_instant("2027-02-28T12:00:00.000Z"));  // sessions start here
    // Every employee counts as hired at midnight UTC on Sunday, so no day before Monday 2027-03-01
    // can be missing or absent.
    scalar("UPDATE employees SET created_at = '2027-02-28T00:00:00.000Z' RETURNING id");
  }
};

// Monday 2027-03-01; Makassar is UTC+8, Jakarta UTC+7.
TEST(AttendanceClock, ClockInVerdicts) {
  struct Case {
    std::string name;
    std::string now;
    Action action;
    std::function<void(TestServer&)> setup;
    int status;
    std::string status_or_message;  // the record's status on 200, the error message otherwise
    json flags;                     // clock-in flags on 200
  };
  // Latitude -5.2 lies about 0.066 degrees, some 7 km, south of the pin, well outside the
  // geofence.
  Action far;
  far.latitude = "-5.2";
  // The same far position sent offline, dated 00:00Z on the device, which is 08:00 local.
  Action far_offline = far;
  far_offline.offline = true;
  far_offline.device_at = "2027-03-01T00:00:00.000Z";
  Action no_selfie;
  no_selfie.selfie = false;
  Action no_selfie_offline = no_selfie;
  no_selfie_offline.offline = true;
  no_selfie_offline.device_at = "2027-03-01T00:00:00.000Z";
  // The device time is ten minutes after the case's server time of 00:00Z. That is enough to be
  // flagged, but not refused.
  Action skewed;
  skewed.device_at = "2027-03-01T00:10:00.000Z";
  // The device time is five hours ahead of the case's server time. The verdict uses the server
  // time, 08:00 local, so the arrival is present.
  Action future_offline;
  future_offline.offline = true;
  future_offline.device_at = "2027-03-01T05:00:00.000Z";
  // 23:59Z on 2027-02-21 is seven days and one minute before the case's 00:00Z, one minute past
  // the offline limit.
  Action too_old;
  too_old.offline = true;
  too_old.device_at = "2027-02-21T23:59:00.000Z";
  // Returns a setup step that moves the test employee to the named branch before signing in.
  const auto move_budi_to = [](const std::string& branch) {
    return [branch](TestServer& s) {
      s.scalar("UPDATE employees SET branch_id = (SELECT id FROM branches WHERE name = ?)"
               " WHERE name = 'Budi Santoso' RETURNING id",
               {branch});
    };
  };
  // Times are UTC and the branch's local time is eight hours later. So 00:00:30Z is 08:00:30 and
  // still present, while 00:01Z is 08:01 and late. 21:59Z on the 28th is 05:59 on Monday and too
  // early. 2027-03-07 00:00Z is Sunday 08:00.
  const std::vector<Case> cases = {
      {"window edge 08:00", "2027-03-01T00:00:30.000Z", {}, {}, 200, "present", json{"NORMAL"}},
      {"window edge 08:01", "2027-03-01T00:01:00.000Z", {}, {}, 200, "late", json{"NORMAL"}},
      {"too early", "2027-02-28T21:59:00.000Z", {}, {}, 422, "Terlalu awal", {}},
      {"non-working day", "2027-03-07T00:00:00.000Z", {}, {}, 422, "Hari non-kerja", {}},
      {"outside online", "2027-03-01T00:00:00.000Z", far, {}, 422, "Di luar area cabang", {}},
      {"outside offline is kept, rejected", "2027-03-01T01:00:00.000Z", far_offline, {}, 200, "rejected",
       json{"OUTSIDE_GEOFENCE", "OFFLINE_SUBMISSION"}},
      {"selfie missing online", "2027-03-01T00:00:00.000Z", no_selfie, {}, 422,
       "Selfie wajib diambil untuk absen di cabang ini.", {}},
      {"selfie missing offline", "2027-03-01T01:00:00.000Z", no_selfie_offline, {}, 200, "present",
       json{"OFFLINE_SUBMISSION", "REVIEW_REQUIRED"}},
      {"device clock 10 min off", "2027-03-01T00:00:00.000Z", skewed, {}, 200, "present",
       json{"SUSPICIOUS_TIMESTAMP"}},
      {"offline from the future counts now", "2027-03-01T00:00:00.000Z", future_offline, {}, 200, "present",
       json{"SUSPICIOUS_TIMESTAMP", "OFFLINE_SUBMISSION"}},
      {"offline over 7 days old", "2027-03-01T00:00:00.000Z", too_old, {}, 422,
       "Absen luring lebih dari 7 hari tidak bisa dikirim.", {}},
      {"branch without pin", "2027-03-01T00:00:00.000Z", {}, move_budi_to("Bengkel Maju Jaya Jayapura"), 422,
       "Koordinat cabang belum diisi", {}},
      {"coarse radius", "2027-03-01T00:00:00.000Z", {},
       [](TestServer& s) {
         // A 2000 m radius still accepts the clock-in but flags the branch as coarse.
         s.scalar("UPDATE branches SET geofence_radius_m = 2000 WHERE name = 'Bengkel Maju Jaya Makassar' RETURNING id");
       },
       200, "present", json{"BRANCH_COARSE"}},
      {"archived branch", "2027-03-01T00:00:00.000Z", {}, move_budi_to("Bengkel Maju Jaya Bandung"), 422,
       "Cabang Anda sudah diarsipkan.", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh server, so no record from one case reaches the next.
    ClockServer server;
    if (c.setup) c.setup(server);
    const std::string token = server.sign_in("karyawan@wirasta.test");
    set_now(server, c.now);
    auto res = clock(server, token, "clock-in", c.action);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, c.status) << res->body;
    if (c.status != 200) {
      EXPECT_EQ(message_of(res), c.status_or_message);
      // A refusal leaves no clock-in behind, not even a rejected record.
      EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_records WHERE clock_in_at IS NOT NULL"), "0");
      continue;
    }
    const json record = json_of(res)["record"];
    EXPECT_EQ(record["status"], c.status_or_message);
    EXPECT_EQ(record["clockInFlags"], c.flags);
    // Any flag other than NORMAL needs review, and so does a late arrival. The 08:01 case with
    // only NORMAL still needs review.
    EXPECT_EQ(record["needsReview"], c.flags != json{"NORMAL"} || record["status"] == "late");
    // Every accepted case lands on the Monday local date, including the offline one dated five
    // hours ahead.
    EXPECT_EQ(record["localDate"], "2027-03-01");
    EXPECT_EQ(record["employeeDisplayName"], "Budi Santoso");
  }
}

TEST(AttendanceClock, MealAndRecordFields) {
  ClockServer server;
  const std::string token = server.sign_in("karyawan@wirasta.test");
  set_now(server, "2027-03-01T00:30:00.000Z");  // 08:30 WITA: late, with meal
  Action checked;
  // A checksum equal to the digest of the sent selfie is accepted.
  checked.extra.push_back({"photoChecksum", token_digest(kTestJpeg), "", ""});
  auto res = clock(server, token, "clock-in", checked);
  ASSERT_EQ(res->status, 200) << res->body;
  json record = json_of(res)["record"];
  // A late arrival at 08:30 scores 75 and still earns the seeded meal allowance of 15000.
  EXPECT_EQ(record["score"], 75);
  EXPECT_EQ(record["mealEligible"], true);
  EXPECT_EQ(record["mealAllowanceAmount"], 15000);
  // Only up to the minute is compared, because the clock keeps running after set_now.
  EXPECT_EQ(record["clockInAt"].get<std::string>().substr(0, 16), "2027-03-01T00:30");  // the clock runs on
  EXPECT_EQ(record["clockInGeofenceOk"], true);
  EXPECT_EQ(record["clockInAccuracyOk"], true);
  EXPECT_EQ(record["clockInHasSelfie"], true);
  EXPECT_EQ(record["clockOutAt"], nullptr);
  // The Date header also follows the service clock, not the machine's.
  EXPECT_EQ(res->get_header_value("Date").substr(0, 22), "Mon, 01 Mar 2027 00:30");

  // A rule without a meal allowance pays none, whatever the window says.
  ClockServer unpaid;
  // Sets the meal allowance of every rule to zero before the employee signs in.
  unpaid.scalar("UPDATE attendance_rules SET meal_allowance_amount = 0 RETURNING branch_id");
  const std::string unpaid_token = unpaid.sign_in("karyawan@wirasta.test");
  set_now(unpaid, "2027-03-01T00:30:00.000Z");
  record = json_of(clock(unpaid, unpaid_token, "clock-in", {}))["record"];
  EXPECT_EQ(record["mealEligible"], false);
  EXPECT_EQ(record["mealAllowanceAmount"], 0);
}

TEST(AttendanceClock, RepeatedKeyIsRecordedOnce) {
  ClockServer server;
  const std::string token = server.sign_in("karyawan@wirasta.test");
  set_now(server, "2027-03-01T00:00:00.000Z");
  Action first;
  first.key = "abc-123";
  ASSERT_EQ(clock(server, token, "clock-in", first)->status, 200);
  // updated_at and the flags joined into one value change if the replay touched the record in any
  // way.
  const std::string before = server.scalar("SELECT updated_at || clock_in_flags FROM attendance_records");
  Action replay = first;  // the offline queue sending the same action again
  replay.offline = true;
  replay.device_at = "2027-03-01T00:00:00.000Z";
  set_now(server, "2027-03-01T00:05:00.000Z");
  // The replay is offline and five minutes later, but the same key makes it the same action.
  auto res = clock(server, token, "clock-in", replay);
  EXPECT_EQ(res->status, 409);
  EXPECT_EQ(message_of(res), "Absen ini sudah tercatat.");
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_records"), "1");
  // The value equals the one taken before, so the replay changed nothing.
  EXPECT_EQ(server.scalar("SELECT updated_at || clock_in_flags FROM attendance_records"), before);
  // The same key for the clock-out is the same action as well.
  EXPECT_EQ(clock(server, token, "clock-out", first)->status, 409);
  // The clock-out was refused, so the one record stays open.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_records WHERE clock_out_at IS NULL"), "1");
}

TEST(AttendanceClock, SecondClockInIsFlaggedDuplicate) {
  ClockServer server;
  const std::string token = server.sign_in("karyawan@wirasta.test");
  set_now(server, "2027-03-01T00:00:00.000Z");
  ASSERT_EQ(clock(server, token, "clock-in", {})->status, 200);
  set_now(server, "2027-03-01T00:20:00.000Z");
  // A second clock-in twenty minutes later without a key is a new action, and it is refused as a
  // duplicate.
  auto res = clock(server, token, "clock-in", {});
  EXPECT_EQ(res->status, 409);
  EXPECT_EQ(json_of(res)["error"]["code"], "DUPLICATE_ATTEMPT");
  const json today = json_of(server.get("/api/attendance/today", token));
  // The refused attempt still flags the stored record, replacing NORMAL, while the clock-in time
  // stays at the first attempt.
  EXPECT_EQ(today["record"]["clockInFlags"], json{"DUPLICATE_ATTEMPT"});
  EXPECT_EQ(today["record"]["clockInAt"].get<std::string>().substr(0, 16), "2027-03-01T00:00");
  EXPECT_EQ(today["record"]["needsReview"], true);
  EXPECT_EQ(today["open"], true);
}

TEST(AttendanceClock, OfflineClockInThenClockOutMakeOneClosedRecord) {
  ClockServer server;
  const std::string token = server.sign_in("karyawan@wirasta.test");
  set_now(server, "2027-03-01T12:00:00.000Z");  // 20:00 WITA, both sent from the queue
  Action in;
  in.offline = true;
  in.key = "in-1";
  // The device times 00:00Z and 09:00Z are 08:00 and 17:00 local. The record keeps these, not the
  // 20:00 of receipt.
  in.device_at = "2027-03-01T00:00:00.000Z";
  Action out = in;
  // The clock-out needs its own key; with the clock-in's key it would count as the same action and
  // answer 409.
  out.key = "out-1";
  out.device_at = "2027-03-01T09:00:00.000Z";
  ASSERT_EQ(clock(server, token, "clock-in", in)->status, 200);
  auto res = clock(server, token, "clock-out", out);
  ASSERT_EQ(res->status, 200) << res->body;
  const json record = json_of(res)["record"];
  EXPECT_EQ(record["clockInAt"], "2027-03-01T00:00:00.000Z");
  EXPECT_EQ(record["clockOutAt"], "2027-03-01T09:00:00.000Z");
  EXPECT_EQ(record["clockInFlags"], json{"OFFLINE_SUBMISSION"});
  EXPECT_EQ(record["clockOutFlags"], json{"OFFLINE_SUBMISSION"});
  // By the device time the arrival was 08:00, so the record is present even though it was sent at
  // 20:00.
  EXPECT_EQ(record["status"], "present");
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_records"), "1");

  // A second clock-out of the closed day: 409 and a flag; one before the clock-in: 422.
  Action again = out;
  again.key = "out-2";
  // A new key makes this a new clock-out of a closed day. It is refused, and the duplicate flag is
  // added to the clock-out flags.
  EXPECT_EQ(clock(server, token, "clock-out", again)->status, 409);
  EXPECT_EQ(json_of(server.get("/api/attendance/today", token))["record"]["clockOutFlags"],
            (json{"OFFLINE_SUBMISSION", "DUPLICATE_ATTEMPT"}));
}

TEST(AttendanceClock, ClockOutRules) {
  ClockServer server;
  const std::string token = server.sign_in("karyawan@wirasta.test");
  set_now(server, "2027-03-01T00:00:00.000Z");
  // With no clock-in there is nothing to close.
  auto res = clock(server, token, "clock-out", {});
  EXPECT_EQ(res->status, 422);
  EXPECT_EQ(message_of(res), "Belum ada absen masuk untuk ditutup.");
  ASSERT_EQ(clock(server, token, "clock-in", {})->status, 200);
  Action before_in;
  before_in.offline = true;
  // 23:00Z on the 28th is 07:00 on Monday local time, before the 08:00 clock-in, so the clock-out
  // is refused.
  before_in.device_at = "2027-02-28T23:00:00.000Z";
  EXPECT_EQ(clock(server, token, "clock-out", before_in)->status, 422);
  // Outside the window is no reason to refuse a clock-out; outside the branch is.
  set_now(server, "2027-03-01T10:00:00.000Z");
  Action far;
  far.latitude = "-5.2";
  // 10:00Z is 18:00 local. The far position is refused for a clock-out as it is for a clock-in.
  res = clock(server, token, "clock-out", far);
  EXPECT_EQ(res->status, 422);
  EXPECT_EQ(message_of(res), "Di luar area cabang");
  res = clock(server, token, "clock-out", {});
  ASSERT_EQ(res->status, 200) << res->body;
  // A clock-out at the pin at 18:00 on a present day flags nothing and needs no review.
  EXPECT_EQ(json_of(res)["record"]["clockOutFlags"], json{"NORMAL"});
  EXPECT_EQ(json_of(res)["record"]["needsReview"], false);
}

TEST(AttendanceClock, NightShiftClockOutClosesThePreviousDay) {
  ClockServer server;
  const std::string token = server.sign_in("karyawan@wirasta.test");
  set_now(server, "2027-03-01T01:00:00.000Z");  // Monday 09:00 WITA
  ASSERT_EQ(clock(server, token, "clock-in", {})->status, 200);
  set_now(server, "2027-03-01T16:59:00.000Z");  // Tuesday 00:59 WITA: 15 h 59 min later
  json today = json_of(server.get("/api/attendance/today", token));
  EXPECT_EQ(today["record"]["localDate"], "2027-03-01");
  EXPECT_EQ(today["open"], true);
  // The open day is not yet stale after less than sixteen hours.
  EXPECT_EQ(today["staleOpen"], nullptr);
  // The evaluation already concerns Tuesday's local date while the open record is still Monday's.
  EXPECT_EQ(today["evaluation"]["localDate"], "2027-03-02");
  auto res = clock(server, token, "clock-out", {});
  ASSERT_EQ(res->status, 200) << res->body;
  // The clock-out closes the open Monday record instead of starting Tuesday. The record keeps the
  // late verdict of the 09:00 clock-in.
  EXPECT_EQ(json_of(res)["record"]["localDate"], "2027-03-01");
  EXPECT_EQ(json_of(res)["record"]["status"], "late");
}

TEST(AttendanceClock, OpenDayTurnsStaleAfterSixteenHours) {
  ClockServer server;
  const std::string token = server.sign_in("karyawan@wirasta.test");
  set_now(server, "2027-03-01T01:00:00.000Z");  // Monday 09:00 WITA, late
  ASSERT_EQ(clock(server, token, "clock-in", {})->status, 200);
  set_now(server, "2027-03-01T15:00:00.000Z");  // 23:00 the same day: not stale
  EXPECT_EQ(json_of(server.get("/api/attendance/today", token))["staleOpen"], nullptr);
  set_now(server, "2027-03-01T17:00:01.000Z");  // Tuesday 01:00 WITA: 16 h (the clock runs on: a second to spare)
  json today = json_of(server.get("/api/attendance/today", token));
  // At sixteen hours the open day is reported as stale, shown as incomplete and marked for review.
  EXPECT_EQ(today["staleOpen"], (json{{"localDate", "2027-03-01"}}));
  EXPECT_EQ(today["record"]["status"], "incomplete");
  EXPECT_EQ(today["record"]["clockInFlags"], json{"REVIEW_REQUIRED"});
  EXPECT_EQ(today["record"]["needsReview"], true);
  auto res = clock(server, token, "clock-out", {});
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(json_of(res)["record"]["status"], "late");  // the clock-in's verdict comes back
}

TEST(AttendanceClock, GeneratedAbsencesAndTakingThemOver) {
  ClockServer server;
  const std::string token = server.sign_in("karyawan@wirasta.test");
  set_now(server, "2027-03-02T01:00:00.000Z");  // Tuesday 09:00 WITA; Monday ended without anyone
  const json today = json_of(server.get("/api/attendance/today", token));
  // There is no Tuesday record yet. Reading today's snapshot is the step that produces Monday's
  // absences.
  EXPECT_EQ(today["record"], nullptr);
  // Active, attendance-required staff of every active branch; the disabled employee has none.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_records WHERE local_date = '2027-03-01'"
                          " AND status = 'absent' AND clock_in_flags = '[\"ABSENT_GENERATED\"]'"),
            server.scalar("SELECT COUNT(*) FROM employees e JOIN branches b ON b.id = e.branch_id"
                          " WHERE e.status = 'active' AND e.attendance_required = 1 AND b.is_active = 1"
                          " AND e.organization_id = b.organization_id AND b.organization_id ="
                          " (SELECT organization_id FROM employees WHERE name = 'Budi Santoso')"));
  // No employee who is not active has any record.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_records r JOIN employees e ON e.id = r.employee_id"
                          " WHERE e.status <> 'active'"),
            "0");
  // Sunday is no working day; days before the staff existed are left alone.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_records WHERE local_date <> '2027-03-01'"), "0");
  // Counts the audit rows of Monday's generation so that they can be compared after a second call.
  const std::string audits = server.scalar(
      "SELECT COUNT(*) FROM audit_logs WHERE action = 'attendance.generate_absents'"
      " AND json_extract(metadata_json, '$.date') = '2027-03-01'");
  EXPECT_NE(audits, "0");
  // A second call generates nothing more.
  server.get("/api/attendance/today", token);
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE action = 'attendance.generate_absents'"), audits);

  // Monday's clock-in arrives from the offline queue: it takes the absence over.
  const std::string absence = server.scalar(
      "SELECT r.id FROM attendance_records r JOIN employees e ON e.id = r.employee_id WHERE e.name = 'Budi Santoso'");
  // The device time 00:00Z is 08:00 on Monday local time, a present arrival on the day marked
  // absent.
  Action in;
  in.offline = true;
  in.device_at = "2027-03-01T00:00:00.000Z";
  auto res = clock(server, token, "clock-in", in);
  ASSERT_EQ(res->status, 200) << res->body;
  const json record = json_of(res)["record"];
  // The record id is the absence's id: the clock-in turns the absence into the arrival instead of
  // adding a second record.
  EXPECT_EQ(record["id"], absence);
  EXPECT_EQ(record["status"], "present");
  EXPECT_EQ(record["clockInFlags"], json{"OFFLINE_SUBMISSION"});
}

TEST(AttendanceClock, ZonesDecideTheDay) {
  ClockServer server;
  set_now(server, "2027-03-01T16:30:00.000Z");  // 23:30 in Jakarta, 00:30 the next day in Makassar
  const json budi = json_of(server.get("/api/attendance/today", server.sign_in("karyawan@wirasta.test")));
  const json rina = json_of(server.get("/api/attendance/today", server.sign_in("kasir@wirasta.test")));
  // Each day follows the branch's zone: at the same instant the UTC+8 branch is on Tuesday and the
  // UTC+7 branch is still on Monday.
  EXPECT_EQ(budi["evaluation"]["localDate"], "2027-03-02");
  EXPECT_EQ(rina["evaluation"]["localDate"], "2027-03-01");
  EXPECT_EQ(rina["branch"]["name"], "Bengkel Maju Jaya Jakarta");
  EXPECT_EQ(rina["employee"]["active"], true);
}

TEST(AttendanceClock, BadInputAndRights) {
  ClockServer server;
  set_now(server, "2027-03-01T00:00:00.000Z");
  const std::string token = server.sign_in("karyawan@wirasta.test");
  // Builds a default Action with one change applied.
  const auto with = [](const std::function<void(Action&)>& change) {
    Action a;
    change(a);
    return a;
  };
  // Each case starts from a valid default clock-in and breaks one thing. Half a position sends
  // latitude and longitude without accuracy. A key of 65 characters is refused, and so is one with
  // a space. A checksum of 64 zeros does not match the selfie. A repeated part is a second
  // latitude.
  const std::vector<std::pair<std::string, Action>> bad = {
      {"half a position", with([](Action& a) { a.accuracy = ""; })},
      {"no position", with([](Action& a) { a.latitude = a.longitude = a.accuracy = ""; })},
      {"latitude out of range", with([](Action& a) { a.latitude = "91"; })},
      {"accuracy zero", with([](Action& a) { a.accuracy = "0"; })},
      {"accuracy NaN", with([](Action& a) { a.accuracy = "nan"; })},
      {"bad deviceAt", with([](Action& a) { a.device_at = "kemarin"; })},
      {"offline without deviceAt", with([](Action& a) { a.offline = true; })},
      {"key too long", with([](Action& a) { a.key = std::string(65, 'a'); })},
      {"key with a space", with([](Action& a) { a.key = "a b"; })},
      {"wrong checksum", with([](Action& a) { a.extra.push_back({"photoChecksum", std::string(64, '0'), "", ""}); })},
      {"unknown part", with([](Action& a) { a.extra.push_back({"branchId", "x", "", ""}); })},
      {"repeated part", with([](Action& a) { a.extra.push_back({"latitude", "1", "", ""}); })},
      {"not a JPEG", with([](Action& a) {
         // Drops the default selfie, so the only selfie part is one whose bytes start as a GIF. It
         // is refused by its signature even though its name and type say JPEG.
         a.selfie = false;
         a.extra.push_back({"selfie", "GIF89a", "selfie.jpg", "image/jpeg"});
       })},
      {"selfie too large", with([](Action& a) {
         // These bytes pass the JPEG start and end check, but their size of 524292 bytes is
         // refused.
         a.selfie = false;
         a.extra.push_back({"selfie", "\xFF\xD8" + std::string(512 * 1024, 'x') + "\xFF\xD9", "selfie.jpg", "image/jpeg"});
       })},
  };
  for (const auto& [name, action] : bad) {
    SCOPED_TRACE(name);
    auto res = clock(server, token, "clock-in", action);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400) << res->body;
    // Every refusal carries a message.
    EXPECT_FALSE(message_of(res).empty());
  }
  // A JSON body instead of a multipart form is refused too.
  auto plain = server.client().Post("/api/attendance/clock-in", {{"Authorization", "Bearer " + token}}, "{}",
                                    "application/json");
  EXPECT_EQ(plain->status, 400);
  // None of the refusals stored a clock-in.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_records WHERE clock_in_at IS NOT NULL"), "0");

  // An account with no employee record is answered 422, not 403.
  auto res = clock(server, server.sign_in("tanpa-karyawan@wirasta.test"), "clock-in", {});
  EXPECT_EQ(res->status, 422);
  EXPECT_EQ(message_of(res), "Belum punya data karyawan. Hubungi Owner.");
  // An inactive account and an account without the module are answered 403. Having no token gives
  // 401.
  EXPECT_EQ(clock(server, server.sign_in("nonaktif@wirasta.test"), "clock-in", {})->status, 403);
  EXPECT_EQ(clock(server, server.sign_in("tanpa-modul@wirasta.test"), "clock-in", {})->status, 403);
  EXPECT_EQ(clock(server, server.sign_in("tanpa-modul@wirasta.test"), "clock-out", {})->status, 403);
  EXPECT_EQ(server.get("/api/attendance/today", server.sign_in("tanpa-modul@wirasta.test"))->status, 403);
  EXPECT_EQ(clock(server, "", "clock-in", {})->status, 401);
  // Without an employee the snapshot still answers, with nulls.
  const json none = json_of(server.get("/api/attendance/today", server.sign_in("tanpa-karyawan@wirasta.test")));
  EXPECT_EQ(none["record"], nullptr);
  EXPECT_EQ(none["employee"], nullptr);
  EXPECT_EQ(none["open"], false);
}

TEST(AttendanceRecords, FiltersCountsAndRights) {
  ClockServer server;
  set_now(server, "2027-03-01T00:00:00.000Z");
  const std::string budi = server.sign_in("karyawan@wirasta.test");
  const std::string rina = server.sign_in("kasir@wirasta.test");
  ASSERT_EQ(clock(server, budi, "clock-in", {})->status, 200);  // 08:00 WITA: present
  Action jakarta;
  jakarta.latitude = "-6.2146";
  jakarta.longitude = "106.9003";
  jakarta.selfie = false;  // Jakarta needs no selfie
  set_now(server, "2027-03-01T01:30:00.000Z");                     // 08:30 WIB: late
  ASSERT_EQ(clock(server, rina, "clock-in", jakarta)->status, 200);
  set_now(server, "2027-03-01T10:00:00.000Z");  // both go home; a day left open would turn incomplete
  ASSERT_EQ(clock(server, rina, "clock-out", jakarta)->status, 200);
  ASSERT_EQ(clock(server, budi, "clock-out", {})->status, 200);
  set_now(server, "2027-03-02T01:30:00.000Z");  // the next morning: Monday's absences are generated
  // A late clock-in on Tuesday makes a Tuesday record the newest one and gives the same employee a
  // second late record.
  ASSERT_EQ(clock(server, rina, "clock-in", jakarta)->status, 200);

  const std::string supervisor = server.sign_in("supervisor@wirasta.test");
  const auto list = [&](const std::string& token, const std::string& query) {
    return server.get("/api/attendance/records" + query, token);
  };
  json all = json_of(list(supervisor, "?from=2027-03-01&to=2027-03-01"));
  const int monday_total = all["counts"]["total"].get<int>();
  EXPECT_GT(monday_total, 2);  // the two clock-ins and the generated absences
  // Of Monday's records only the two clock-ins are present or late; the rest are generated
  // absences.
  EXPECT_EQ(all["counts"]["present"], 1);
  EXPECT_EQ(all["counts"]["late"], 1);
  EXPECT_EQ(all["counts"]["halfDay"], 0);
  all = json_of(list(supervisor, "?limit=1"));
  EXPECT_EQ(all["records"].size(), 1u);
  EXPECT_EQ(all["records"][0]["localDate"], "2027-03-02");  // newest first
  EXPECT_EQ(all["counts"]["total"], monday_total + 1);       // counts cover the whole filter
  EXPECT_EQ(json_of(list(supervisor, "?needsReview=1"))["counts"]["total"], 2);  // Rina late twice
  // The status filter returns the one present record, the first employee's Monday clock-in.
  EXPECT_EQ(json_of(list(supervisor, "?status=present"))["records"][0]["employeeDisplayName"], "Budi Santoso");

  // view_own: only their own, even when not asked; someone else's is refused.
  const json own = json_of(list(budi, ""));
  // The employee's own listing holds only their Monday record.
  EXPECT_EQ(own["counts"]["total"], 1);
  const std::string rina_id = server.scalar("SELECT id FROM employees WHERE name = 'Rina Marlina'");
  EXPECT_EQ(list(budi, "?employeeId=" + rina_id)->status, 403);
  // An account without the module is refused outright.
  EXPECT_EQ(list(server.sign_in("tanpa-modul@wirasta.test"), "")->status, 403);
  // Another organization sees none of these.
  EXPECT_EQ(json_of(list(server.sign_in("operator-admin@wirasta.test"), "?employeeId=" + rina_id))["counts"]["total"],
            0);
  // Each malformed query is refused rather than ignored: a date not written year first, an unknown
  // status, a non-numeric limit and a needsReview value other than 1.
  for (const std::string bad : {"?from=1-3-2027", "?status=hadir", "?limit=x", "?needsReview=ya"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(list(supervisor, bad)->status, 400);
  }
}

}  // namespace
}  // namespace wirasta::testing

namespace wirasta::testing {
namespace {

TEST(DemoAttendance, HistoryAndTodaysArrivalsFollowTheClock) {
  TestServer server;
  const std::string org = server.scalar("SELECT id FROM organizations WHERE name = 'Bengkel Maju Jaya'");
  // Sets the clock and then seeds, holding the database mutex taken here for the call.
  const auto seed_at = [&](const std::string& at) {
    set_now(server, at);
    std::lock_guard lock(server.app().db().mutex());
    seed_demo_attendance(server.app().db(), server.app().clock(), org);
  };
  server.scalar("DELETE FROM attendance_records");
  seed_at("2026-03-15T23:05:00.000Z");  // Monday 06:05 in Jakarta: nobody is in yet
  // At 06:05 nobody has arrived, so the seeding writes only history before that day.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_records WHERE local_date >= '2026-03-16'"), "0");
  // History covers six employees.
  EXPECT_EQ(server.scalar("SELECT COUNT(DISTINCT employee_id) FROM attendance_records"), "6");
  EXPECT_EQ(server.scalar("SELECT MIN(local_date) || ' ' || MAX(local_date) FROM attendance_records"),
            "2026-02-14 2026-03-14");  // 30 days back, Sundays off
  // Every seeded clock-in has a selfie of kind clock_in.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_records r WHERE r.clock_in_at IS NOT NULL AND NOT EXISTS"
                          " (SELECT 1 FROM attendance_selfies s WHERE s.record_id = r.id AND s.kind = 'clock_in')"),
            "0");
  // The whole history as one string, so it can be shown unchanged after the second seeding.
  const std::string history = server.scalar("SELECT group_concat(status || local_date, ',') FROM attendance_records");

  seed_at("2026-03-16T01:50:00.000Z");  // 08:50 in Jakarta, 09:50 in Makassar: all but Wahyu's half day have passed
  // The list is ordered by clock-in time, so it also checks the order in which the seeded arrivals
  // happen.
  EXPECT_EQ(server.scalar("SELECT group_concat(line, ', ') FROM (SELECT e.name || ' ' || r.status AS line"
                          " FROM attendance_records r JOIN employees e ON e.id = r.employee_id"
                          " WHERE r.local_date = '2026-03-16' ORDER BY r.clock_in_at)"),
            "Siti Aminah present, Lina Kartika present, Yusuf Ramadhan present, Rudi Hartono present, Tono Sugiarto "
            "present, Rina Marlina present, Putri Ayu present, Fajar Nugroho present, Dewi Lestari present, Fitri "
            "Handayani present, Bambang Sutrisno present, Agus Setiawan late");
  EXPECT_EQ(server.scalar("SELECT group_concat(status || local_date, ',') FROM attendance_records"
                          " WHERE local_date < '2026-03-16'"),
            history);  // the history is not added twice
}

}  // namespace
}  // namespace wirasta::testing
