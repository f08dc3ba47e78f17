/*
 * Tests reading, reviewing and correcting single attendance records, and listing records awaiting
 * review, against a TestServer whose rows are inserted straight into the database. add_day writes
 * a record with a clock-in selfie, and RecordServer seeds three open late days. One of those days
 * belongs to the owner account, which is first given an employee row. The tests cover per-record
 * rights and the detail and selfie responses. They also check correction validation, what a
 * correction writes to adjustments and audit logs, concurrent corrections, repeated review marks,
 * list counts under a limit, and the corrections made by the demo seed.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

#include "domain/auth/secrets.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// The defaults describe a late day with clock-in but no clock-out, waiting for review, flagged
// NORMAL.
struct Day {
  std::string employee;  // employee name
  std::string date = "2027-03-01";
  std::string status = "late";
  std::string clock_in = "2027-03-01T01:30:00.000Z";  // 09:30 in Makassar, 08:30 in Jakarta
  std::string clock_out;                              // empty: still open
  bool needs_review = true;
  std::string flags = R"(["NORMAL"])";
};

// Only the employee, date and status are set; every other field keeps its Day default, including
// the clock-in instant.
Day day_of(const std::string& employee, const std::string& date = "2027-03-01", const std::string& status = "late") {
  Day d;
  d.employee = employee;
  d.date = date;
  d.status = status;
  return d;
}

// A record of the demo business written straight to the database, with a
// clock-in selfie.
std::string add_day(TestServer& server, const Day& d) {
  const std::string id = new_id();
  // INSERT … SELECT copies organization, employee and branch from the employee row with that name.
  // Score 75 and a meal allowance of 15000 are fixed. The position is fixed at the pin, yet with
  // 80 m accuracy, a 400 m distance and both checks false. Both timestamps are set to the
  // clock-in. An empty clock_out becomes SQL NULL, and needs_review is bound as 0 or 1.
  server.scalar(
      "INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status, score,"
      " meal_eligible, meal_allowance_amount, clock_in_at, clock_in_latitude, clock_in_longitude, clock_in_accuracy_m,"
      " clock_in_distance_m, clock_in_geofence_ok, clock_in_accuracy_ok, clock_in_flags, clock_out_at, needs_review,"
      " created_at, updated_at)"
      " SELECT ?, organization_id, id, branch_id, ?, ?, 75, 1, 15000, ?, -5.1339, 119.4881, 80, 400, 0, 0, ?, ?, ?, ?, ?"
      " FROM employees WHERE name = ? RETURNING id",
      {id, d.date, d.status, d.clock_in, d.flags, d.clock_out.empty() ? SqlValue(nullptr) : SqlValue(d.clock_out),
       std::int64_t{d.needs_review}, d.clock_in, d.clock_in, d.employee});
  // The selfie is stored with an empty sha256 and the kTestJpeg bytes, which the detail test later
  // expects back unchanged.
  server.scalar("INSERT INTO attendance_selfies (record_id, kind, jpeg, sha256, created_at) VALUES (?, 'clock_in', ?, '', ?)"
                " RETURNING record_id",
                {id, kTestJpeg, d.clock_in});
  return id;
}

// The owner role (role.manage) also works as Dewi, the supervisor; the
// supervisor role lacks attendance.override and role.manage.
struct RecordServer : TestServer {
  // The owner's employee row copies organization, branch and timestamps from another employee's
  // row. It must exist before add_day looks that name up for the owner's day.
  RecordServer() {
    budi_day = add_day(*this, day_of("Budi Santoso"));
    dewi_day = add_day(*this, day_of("Dewi Lestari"));
    // Hendra, the owner, gets an employee record so his own day can be tried.
    scalar("INSERT INTO employees (id, organization_id, user_id, branch_id, name, status, created_at, updated_at)"
           " SELECT ?, organization_id, (SELECT id FROM user WHERE email = 'owner@wirasta.test'), branch_id,"
           " 'Hendra Wijaya', 'active', created_at, updated_at FROM employees WHERE name = 'Dewi Lestari' RETURNING id",
           {new_id()});
    owner_day = add_day(*this, day_of("Hendra Wijaya"));
  }
  std::string budi_day, dewi_day, owner_day;
};

// Rights depend on who asks about whose day. A supervisor may review or correct others' days but
// not their own, because that needs role.manage, which the owner has. Marking GPS valid needs
// attendance.override. Any request from another business gets 404 rather than 403.
TEST(AttendanceRecords, RightsOnOneRecord) {
  RecordServer server;
  const std::map<std::string, std::string> tokens = {
      {"owner", server.sign_in("owner@wirasta.test")},
      {"supervisor", server.sign_in("supervisor@wirasta.test")},
      {"budi", server.sign_in("karyawan@wirasta.test")},
      {"no rights", server.sign_in("tanpa-modul@wirasta.test")},
      {"other business", server.sign_in("operator-admin@wirasta.test")},
  };
  const std::map<std::string, std::string> days = {
      {"budi", server.budi_day}, {"dewi", server.dewi_day}, {"owner", server.owner_day}};
  // The fix changes the score from the seeded 75 to 90, so it is a real change. fix_gps changes
  // only the GPS marks.
  const json fix = {{"reason", "Salah jam"}, {"score", 90}};
  const json fix_gps = {{"reason", "GPS rusak"}, {"markGpsValid", true}};
  struct Case {
    std::string who, day, method, path;
    json body;
    int status;
  };
  const std::vector<Case> cases = {
      {"owner", "budi", "GET", "", nullptr, 200},
      {"supervisor", "budi", "GET", "", nullptr, 200},
      {"budi", "budi", "GET", "", nullptr, 200},
      {"budi", "dewi", "GET", "", nullptr, 403},
      {"no rights", "budi", "GET", "", nullptr, 403},
      {"other business", "budi", "GET", "", nullptr, 404},
      {"budi", "budi", "GET", "/selfie?kind=clock_in", nullptr, 200},
      {"budi", "dewi", "GET", "/selfie?kind=clock_in", nullptr, 403},
      {"other business", "budi", "GET", "/selfie?kind=clock_in", nullptr, 404},
      {"budi", "budi", "POST", "/reviewed", json::object(), 403},
      {"supervisor", "dewi", "POST", "/reviewed", json::object(), 403},  // own day, no role.manage
      {"supervisor", "budi", "POST", "/reviewed", json::object(), 204},
      {"owner", "owner", "POST", "/reviewed", json::object(), 204},  // own day with role.manage
      {"other business", "budi", "POST", "/reviewed", json::object(), 404},
      {"budi", "budi", "POST", "/corrections", fix, 403},
      {"supervisor", "dewi", "POST", "/corrections", fix, 403},
      {"supervisor", "budi", "POST", "/corrections", fix_gps, 403},  // no attendance.override
      {"supervisor", "budi", "POST", "/corrections", fix, 204},
      {"owner", "owner", "POST", "/corrections", fix, 204},
      {"owner", "budi", "POST", "/corrections", fix_gps, 204},
      {"other business", "budi", "POST", "/corrections", fix, 404},
  };
  // Rows run in order against the same records, so earlier 204s change what later rows see. The
  // owner's fix_gps on the first employee's day follows the supervisor's score fix; repeating that
  // fix would change nothing and fail with 400. Using .at() means a typo in a table key throws
  // instead of inserting an empty entry.
  for (const Case& c : cases) {
    const std::string path = "/api/attendance/records/" + days.at(c.day) + c.path;
    SCOPED_TRACE(c.who + " " + c.method + " " + c.day + c.path);
    auto res = server.send(c.method, path, c.body, tokens.at(c.who));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << res->body;
  }
  // An unknown id looks like another business's record.
  EXPECT_EQ(server.get("/api/attendance/records/nope", tokens.at("owner"))->status, 404);
}

// The detail carries whether each selfie exists, an empty adjustment list and the branch timezone.
// The selfie endpoint returns raw JPEG bytes marked private and no-store. kind must be exactly
// clock_in or clock_out; a missing, unknown or upper-case kind gives 400, and a missing photo
// gives 404.
TEST(AttendanceRecords, DetailAndSelfie) {
  RecordServer server;
  const std::string budi = server.sign_in("karyawan@wirasta.test");
  const std::string base = "/api/attendance/records/" + server.budi_day;
  const json detail = json_of(server.get(base, budi));
  EXPECT_EQ(detail["record"]["id"], server.budi_day);
  EXPECT_EQ(detail["record"]["clockInHasSelfie"], true);
  EXPECT_EQ(detail["record"]["clockOutHasSelfie"], false);
  EXPECT_EQ(detail["adjustments"], json::array());
  EXPECT_EQ(detail["timezone"], "Asia/Makassar");

  auto photo = server.get(base + "/selfie?kind=clock_in", budi);
  ASSERT_EQ(photo->status, 200);
  EXPECT_EQ(photo->body, kTestJpeg);
  EXPECT_EQ(photo->get_header_value("Content-Type"), "image/jpeg");
  EXPECT_EQ(photo->get_header_value("Cache-Control"), "private, no-store");
  auto none = server.get(base + "/selfie?kind=clock_out", budi);
  EXPECT_EQ(none->status, 404);
  EXPECT_EQ(message_of(none), "Foto tidak ada.");
  for (const std::string bad : {"", "?kind=selfie", "?kind=CLOCK_IN"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(server.get(base + "/selfie" + bad, budi)->status, 400);
  }
}

TEST(AttendanceRecords, CorrectionValidation) {
  RecordServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  // Budi's day is Monday 2027-03-01 in Makassar (UTC+8), in at 09:30, still open.
  Day closed = day_of("Budi Santoso", "2027-03-02", "present");
  closed.clock_in = "2027-03-02T00:00:00.000Z";
  closed.clock_out = "2027-03-02T09:00:00.000Z";
  const std::string closed_day = add_day(server, closed);
  Day absent = day_of("Siti Aminah", "2027-03-01", "absent");
  absent.needs_review = false;
  absent.flags = R"(["ABSENT_GENERATED"])";
  const std::string absent_day = add_day(server, absent);
  // add_day always sets a clock-in, so the absent day has it cleared afterwards to test a
  // clock-out with no clock-in.
  server.scalar("UPDATE attendance_records SET clock_in_at = NULL WHERE id = ? RETURNING id", {absent_day});
  struct Case {
    std::string name;
    std::string record;  // empty: Budi's open day
    json body;
    int status;
    std::string message;  // checked when not empty
  };
  // Shape errors give 400 and contradictions with the record give 422. The reason is trimmed
  // first, so " ab " counts as 2 letters. A score of 75 with status late equals the stored values
  // and changes nothing. 16:30 UTC is 00:30 of the next Makassar date. Clock-outs are measured
  // from the 01:30 UTC clock-in: 01:31 the next day is over 24 h, while exactly 01:30 is allowed.
  // That case is last, so every earlier case meets the unchanged open day.
  const std::vector<Case> cases = {
      {"reason too short", "", {{"reason", " ab "}, {"score", 90}}, 400, "Alasan minimal 3 huruf."},
      {"reason too long", "", {{"reason", std::string(501, 'a')}, {"score", 90}}, 400, ""},
      {"no reason", "", {{"score", 90}}, 400, ""},
      {"unknown status", "", {{"reason", "Koreksi"}, {"status", "hadir"}}, 400, ""},
      {"null status", "", {{"reason", "Koreksi"}, {"status", nullptr}}, 400, ""},
      {"score with a fraction", "", {{"reason", "Koreksi"}, {"score", 12.5}}, 400, ""},
      {"score as text", "", {{"reason", "Koreksi"}, {"score", "50"}}, 400, ""},
      {"score above 100", "", {{"reason", "Koreksi"}, {"score", 101}}, 400, ""},
      {"meal as number", "", {{"reason", "Koreksi"}, {"mealEligible", 1}}, 400, ""},
      {"unreadable clock-in", "", {{"reason", "Koreksi"}, {"clockInAt", "2027-03-01 09:00"}}, 400, ""},
      {"null clock-in", "", {{"reason", "Koreksi"}, {"clockInAt", nullptr}}, 400, ""},
      {"unreadable clock-out", "", {{"reason", "Koreksi"}, {"clockOutAt", 5}}, 400, ""},
      {"markGpsValid false", "", {{"reason", "Koreksi"}, {"markGpsValid", false}}, 400, ""},
      {"unknown field", "", {{"reason", "Koreksi"}, {"score", 90}, {"note", "x"}}, 400, ""},
      {"nothing changes", "", {{"reason", "Koreksi"}, {"score", 75}, {"status", "late"}}, 400, "Tidak ada perubahan."},
      {"clock-in on another day", "", {{"reason", "Koreksi"}, {"clockInAt", "2027-03-01T16:30:00.000Z"}}, 422, ""},
      {"clock-out before clock-in", "", {{"reason", "Koreksi"}, {"clockOutAt", "2027-03-01T01:00:00.000Z"}}, 422, ""},
      {"clock-out equal to clock-in", "", {{"reason", "Koreksi"}, {"clockOutAt", "2027-03-01T01:30:00.000Z"}}, 422, ""},
      {"clock-out over 24 h later", "", {{"reason", "Koreksi"}, {"clockOutAt", "2027-03-02T01:31:00.000Z"}}, 422, ""},
      {"clock-in moved past the clock-out", closed_day,
       {{"reason", "Koreksi"}, {"clockInAt", "2027-03-02T10:00:00.000Z"}}, 422, ""},
      {"clock-out without clock-in", absent_day,
       {{"reason", "Koreksi"}, {"clockOutAt", "2027-03-01T09:00:00.000Z"}}, 422, ""},
      {"clock-out of exactly 24 h", "", {{"reason", "Koreksi"}, {"clockOutAt", "2027-03-02T01:30:00.000Z"}}, 204, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = c.record.empty() ? server.budi_day : c.record;
    // The fingerprint joins updated_at, status, score and clock-out. If it is unchanged after a
    // refused correction, no partial write happened.
    const std::string before = server.scalar("SELECT updated_at || status || score || IFNULL(clock_out_at, '')"
                                             " FROM attendance_records WHERE id = ?", {id});
    auto res = server.post("/api/attendance/records/" + id + "/corrections", c.body, owner);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << res->body;
    if (!c.message.empty()) {
      EXPECT_EQ(message_of(res), c.message);
    }
    if (c.status != 204) {
      EXPECT_EQ(server.scalar("SELECT updated_at || status || score || IFNULL(clock_out_at, '')"
                              " FROM attendance_records WHERE id = ?", {id}),
                before);
    }
  }
  // Refused corrections must leave no adjustment row behind on the other two records either.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_adjustments WHERE record_id IN (?, ?)", {closed_day, absent_day}),
            "0");
}

// A single correction trims the reason and sets the status. Turning the meal off zeroes the
// allowance, and the review mark is cleared. Marking GPS valid sets all four geofence and accuracy
// checks true and replaces NORMAL with GPS_OVERRIDE. The adjustment keeps full before and after
// snapshots, while the audit entry's before and after hold only the fields that changed.
TEST(AttendanceRecords, CorrectionKeepsAdjustmentAndAuditEntry) {
  RecordServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string base = "/api/attendance/records/" + server.budi_day;
  ASSERT_EQ(server.post(base + "/corrections",
                        {{"reason", "  Macet total  "},
                         {"status", "present"},
                         {"score", 100},
                         {"mealEligible", false},
                         {"clockOutAt", "2027-03-01T09:00:00.000Z"},
                         {"markGpsValid", true}},
                        owner)
                ->status,
            204);
  json detail = json_of(server.get(base, owner));
  const json record = detail["record"];
  EXPECT_EQ(record["status"], "present");
  EXPECT_EQ(record["score"], 100);
  EXPECT_EQ(record["mealEligible"], false);
  EXPECT_EQ(record["mealAllowanceAmount"], 0);
  EXPECT_EQ(record["clockOutAt"], "2027-03-01T09:00:00.000Z");
  EXPECT_EQ(record["needsReview"], false);
  EXPECT_EQ(record["clockInGeofenceOk"], true);
  EXPECT_EQ(record["clockInAccuracyOk"], true);
  EXPECT_EQ(record["clockOutGeofenceOk"], true);
  EXPECT_EQ(record["clockOutAccuracyOk"], true);
  EXPECT_EQ(record["clockInFlags"], json{"GPS_OVERRIDE"});  // NORMAL gives way
  ASSERT_EQ(detail["adjustments"].size(), 1u);
  const json first = detail["adjustments"][0];
  EXPECT_EQ(first["reason"], "Macet total");
  EXPECT_EQ(first["actorDisplayName"], "Hendra Wijaya");
  EXPECT_FALSE(first["actorUserId"].get<std::string>().empty());
  EXPECT_EQ(first["previous"]["status"], "late");
  EXPECT_EQ(first["previous"]["needsReview"], true);
  EXPECT_EQ(first["next"]["status"], "present");
  EXPECT_EQ(first["next"]["clockOutAt"], "2027-03-01T09:00:00.000Z");

  // The audit row is built into one JSON string in SQL. json() turns the stored text columns back
  // into nested objects, so they can be indexed below.
  const json audit = json::parse(server.scalar(
      "SELECT json_object('action', action, 'type', entity_type, 'id', entity_id, 'reason', reason,"
      " 'before', json(before_json), 'after', json(after_json), 'actor', actor_user_id)"
      " FROM audit_logs WHERE action = 'attendance.correct' AND entity_id = ?",
      {server.budi_day}));
  EXPECT_EQ(audit["type"], "attendance_record");
  EXPECT_EQ(audit["reason"], "Macet total");
  EXPECT_EQ(audit["actor"], first["actorUserId"]);
  EXPECT_EQ(audit["before"]["status"], "late");
  EXPECT_EQ(audit["after"]["status"], "present");
  EXPECT_EQ(audit["before"]["needsReview"], true);
  EXPECT_EQ(audit["after"]["clockOutAt"], "2027-03-01T09:00:00.000Z");
  EXPECT_FALSE(audit["after"].contains("updatedAt"));
  EXPECT_FALSE(audit["after"].contains("employeeDisplayName"));  // only what changed

  // A second correction: meal back on takes the branch's amount; clearing the
  // clock-out; the newest adjustment comes first, against the record it changed.
  server.scalar("UPDATE attendance_rules SET meal_allowance_amount = 20000 WHERE 1 RETURNING 1");
  ASSERT_EQ(server.post(base + "/corrections", {{"reason", "Lupa absen"}, {"mealEligible", true}, {"clockOutAt", nullptr}},
                        owner)
                ->status,
            204);
  detail = json_of(server.get(base, owner));
  EXPECT_EQ(detail["record"]["mealAllowanceAmount"], 20000);
  EXPECT_EQ(detail["record"]["clockOutAt"], nullptr);
  ASSERT_EQ(detail["adjustments"].size(), 2u);
  EXPECT_EQ(detail["adjustments"][0]["reason"], "Lupa absen");
  EXPECT_EQ(detail["adjustments"][0]["previous"]["clockOutAt"], "2027-03-01T09:00:00.000Z");
  // Adjustments come newest first, and each one's previous equals the next of the one before it.
  EXPECT_EQ(detail["adjustments"][0]["previous"], detail["adjustments"][1]["next"]);
}

// Two corrections on the same day are sent from separate threads with different tokens. Both must
// succeed, and both changes must survive: the score from one and the status from the other. The
// chained snapshots show one was applied on top of the other. Each thread writes its own slot of
// statuses, which is read only after both joins.
TEST(AttendanceRecords, TwoReviewersAtOnceAreAppliedOneAfterTheOther) {
  RecordServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string supervisor = server.sign_in("supervisor@wirasta.test");
  const std::string path = "/api/attendance/records/" + server.budi_day + "/corrections";
  int statuses[2] = {0, 0};
  std::thread first([&] { statuses[0] = server.post(path, {{"reason", "Koreksi satu"}, {"score", 80}}, owner)->status; });
  std::thread second([&] { statuses[1] = server.post(path, {{"reason", "Koreksi dua"}, {"status", "present"}}, supervisor)->status; });
  first.join();
  second.join();
  EXPECT_EQ(statuses[0], 204);
  EXPECT_EQ(statuses[1], 204);
  const json detail = json_of(server.get("/api/attendance/records/" + server.budi_day, owner));
  EXPECT_EQ(detail["record"]["score"], 80);
  EXPECT_EQ(detail["record"]["status"], "present");
  ASSERT_EQ(detail["adjustments"].size(), 2u);
  // Each adjustment holds the record it changed: the later one starts where the earlier one ended.
  EXPECT_EQ(detail["adjustments"][0]["previous"], detail["adjustments"][1]["next"]);
}

// Marking reviewed twice still returns 204. A late day gets LATE_REVIEWED in place of NORMAL, with
// no second copy after the repeat. A present day keeps NORMAL.
TEST(AttendanceRecords, MarkReviewedIsRepeatable) {
  RecordServer server;
  const std::string supervisor = server.sign_in("supervisor@wirasta.test");
  const std::string present_day = add_day(server, day_of("Budi Santoso", "2027-03-02", "present"));
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(server.post("/api/attendance/records/" + server.budi_day + "/reviewed", json::object(), supervisor)->status,
              204);
    EXPECT_EQ(server.post("/api/attendance/records/" + present_day + "/reviewed", json::object(), supervisor)->status,
              204);
  }
  const json late = json_of(server.get("/api/attendance/records/" + server.budi_day, supervisor))["record"];
  EXPECT_EQ(late["needsReview"], false);
  EXPECT_EQ(late["clockInFlags"], json{"LATE_REVIEWED"});
  const json present = json_of(server.get("/api/attendance/records/" + present_day, supervisor))["record"];
  EXPECT_EQ(present["needsReview"], false);
  EXPECT_EQ(present["clockInFlags"], json{"NORMAL"});
}

// All records are deleted first, so exactly 250 late days of one employee await review. Month is 1
// + i / 28 and day is 1 + i % 28, giving distinct dates up to 2020-09-26 for i = 249. With limit
// 200, the page holds 200 rows while the count still reports 250.
TEST(AttendanceRecords, ReviewListKeepsTheWholeCount) {
  TestServer server;
  server.scalar("DELETE FROM attendance_records RETURNING 1");
  const std::string employee = server.scalar("SELECT id FROM employees WHERE name = 'Agus Setiawan'");
  for (int i = 0; i < 250; ++i) {
    char date[16];
    std::snprintf(date, sizeof date, "2020-%02d-%02d", 1 + i / 28, 1 + i % 28);
    server.scalar(
        "INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status, clock_in_at,"
        " needs_review, created_at, updated_at)"
        " SELECT lower(hex(randomblob(12))), organization_id, id, branch_id, ?, 'late', ?, 1, ?, ? FROM employees"
        " WHERE id = ? RETURNING 1",
        {std::string(date), std::string(date) + "T01:30:00.000Z", "2020-01-01T00:00:00.000Z",
         "2020-01-01T00:00:00.000Z", employee});
  }
  const std::string supervisor = server.sign_in("supervisor@wirasta.test");
  const json page = json_of(server.get("/api/attendance/records?needsReview=1&limit=200", supervisor));
  EXPECT_EQ(page["records"].size(), 200u);
  EXPECT_EQ(page["counts"]["total"], 250);
  // needsReview accepts only 1, and an unknown status value is refused.
  for (const std::string bad : {"?needsReview=0", "?needsReview=true", "?status=telat"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(server.get("/api/attendance/records" + bad, supervisor)->status, 400);
  }
}

}  // namespace
}  // namespace wirasta::testing

#include "domain/demo/demo_review.h"

namespace wirasta::testing {
namespace {

// The demo seed leaves days awaiting review with particular flags, and makes its corrections
// through the correction code. Its three corrections therefore leave adjustments with actors,
// ordered history and one audit entry each. Running the seed again for the same organization must
// add no adjustments.
TEST(DemoReview, DaysToReviewAndCorrectionsGoThroughTheCorrectionCode) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const json review = json_of(server.get("/api/attendance/records?needsReview=1&limit=200", owner));
  std::map<std::string, std::set<std::string>> labels;  // name → flags of the days waiting
  for (const json& r : review["records"]) {
    for (const json& flag : r["clockInFlags"]) labels[r["employeeDisplayName"]].insert(flag.get<std::string>());
    if (r["status"] == "late") labels[r["employeeDisplayName"]].insert("late");
  }
  EXPECT_TRUE(labels["Agus Setiawan"].contains("late"));
  EXPECT_TRUE(labels["Siti Aminah"].contains("OUTSIDE_GEOFENCE"));
  EXPECT_TRUE(labels["Wahyu Hidayat"].contains("OFFLINE_SUBMISSION"));
  EXPECT_TRUE(labels["Budi Santoso"].contains("LOW_GPS_ACCURACY"));
  EXPECT_TRUE(labels["Dewi Lestari"].contains("late"));

  // Looks up the record whose adjustment has the given reason and fetches its detail.
  const auto corrected = [&](const std::string& reason) {
    const std::string id = server.scalar("SELECT record_id FROM attendance_adjustments WHERE reason = ?", {reason});
    return json_of(server.get("/api/attendance/records/" + id, owner));
  };
  const json sick = corrected("Surat dokter");
  EXPECT_EQ(sick["record"]["status"], "sick");
  EXPECT_EQ(sick["record"]["employeeDisplayName"], "Siti Aminah");
  const json budi = corrected("Jam masuk sesuai buku tamu");
  EXPECT_EQ(budi["record"]["status"], "present");
  ASSERT_EQ(budi["adjustments"].size(), 2u);
  EXPECT_EQ(budi["adjustments"][1]["previous"]["status"], "late");
  EXPECT_EQ(budi["adjustments"][0]["actorDisplayName"], "Hendra Wijaya");
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE action = 'attendance.correct'"), "3");

  // Seeding again adds nothing.
  const std::string organization =
      server.scalar("SELECT organization_id FROM attendance_records WHERE id = ?", {sick["record"]["id"].get<std::string>()});
  {
    // The seed is called directly, not through a request, so the test holds the database mutex for
    // the call. The block ends before the next query.
    std::lock_guard lock(server.app().db().mutex());
    seed_demo_review(server.app().db(), server.app().clock(), organization);
  }
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM attendance_adjustments"), "3");
}

}  // namespace
}  // namespace wirasta::testing
