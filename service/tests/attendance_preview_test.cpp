/*
 * Exercises GET /api/attendance/preview through a TestServer. One test covers which signed-in
 * callers may ask about which branch; the other checks that the evaluation returned matches the
 * given instant and position. Requests may carry branchId, at, latitude, longitude and accuracyM.
 * When at is missing, the app's settable clock supplies the moment.
 */
#include <gtest/gtest.h>

#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// An employee may only preview their own branch, while supervisors and managers reach others
// through their permissions. The owner has no own branch, so omitting branchId is a 400. A branch
// of another organization and an unknown id both give 404, so the two cannot be told apart.
TEST(AttendancePreview, WhoMayAskForWhichBranch) {
  TestServer server;
  const std::string jakarta = server.scalar("SELECT id FROM branches WHERE name = 'Bengkel Maju Jaya Jakarta'");
  const std::string makassar = server.scalar("SELECT id FROM branches WHERE name = 'Bengkel Maju Jaya Makassar'");
  const std::string other_org = server.scalar("SELECT id FROM branches WHERE name = 'Toko Sumber Rejeki Jayapura'");
  struct Case {
    std::string caller;
    std::string query;
    int status;
    std::string branch;  // expected branch on 200
  };
  const std::vector<Case> cases = {
      {"karyawan@wirasta.test", "", 200, makassar},                   // own branch
      {"karyawan@wirasta.test", "?branchId=" + makassar, 200, makassar},  // naming the own branch
      {"karyawan@wirasta.test", "?branchId=" + jakarta, 403, ""},
      {"supervisor@wirasta.test", "?branchId=" + makassar, 200, makassar},  // branch.view
      {"manajer@wirasta.test", "?branchId=" + makassar, 200, makassar},     // settings.manage
      {"owner@wirasta.test", "?branchId=" + jakarta, 200, jakarta},
      {"owner@wirasta.test", "", 400, ""},  // no own branch and none named
      {"owner@wirasta.test", "?branchId=" + other_org, 404, ""},
      {"owner@wirasta.test", "?branchId=tidak-ada", 404, ""},
      {"", "?branchId=" + jakarta, 401, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller + c.query);
    // An empty caller sends no token, which must give 401.
    const std::string token = c.caller.empty() ? "" : server.sign_in(c.caller);
    auto res = server.get("/api/attendance/preview" + c.query, token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << res->body;
    if (c.status == 200) {
      const json body = json_of(res);
      EXPECT_EQ(body["branch"]["id"], c.branch);
      EXPECT_TRUE(body["branch"]["rule"].is_object());
      EXPECT_TRUE(body["evaluation"].contains("allowed"));
    }
  }
}

TEST(AttendancePreview, EvaluatesTheGivenMomentAndPosition) {
  TestServer server;
  const std::string token = server.sign_in("karyawan@wirasta.test");  // Makassar, pin -5.1339, 119.4881
  // A wrong status is only an EXPECT failure, so the lambda still goes on to parse the body and
  // return its evaluation member.
  const auto evaluation = [&](const std::string& query) {
    auto res = server.get("/api/attendance/preview" + query, token);
    EXPECT_EQ(res->status, 200) << res->body;
    return json_of(res)["evaluation"];
  };
  // Monday 07:00 WITA, at the pin.
  const json inside = evaluation("?at=2026-01-04T23:00:00.000Z&latitude=-5.1339&longitude=119.4881&accuracyM=10");
  // Whole-object equality also fixes the key set, so any added or renamed field breaks this check.
  // In the preview, a clean clock-in carries the single flag NORMAL.
  EXPECT_EQ(inside, (json{{"allowed", true},
                          {"reason", "ok"},
                          {"flags", json{"NORMAL"}},
                          {"geofenceOk", true},
                          {"distanceM", 0.0},
                          {"localDate", "2026-01-05"},
                          {"localTime", "07:00:00"},
                          {"status", "present"},
                          {"score", 100},
                          {"mealEligible", true}}));
  // A latitude of -5.2 is about 7.4 km south of the pin, well past the 100 m radius.
  const json far = evaluation("?at=2026-01-04T23:00:00.000Z&latitude=-5.2&longitude=119.4881&accuracyM=10");
  EXPECT_EQ(far["reason"], "outside_geofence");
  EXPECT_EQ(far["status"], "rejected");
  EXPECT_EQ(far["flags"], json::array({"OUTSIDE_GEOFENCE"}));
  // Without `at` the service's clock decides.
  server.app().clock().set(*parse_instant("2026-01-05T05:30:00Z"));  // 13:30 WITA
  EXPECT_EQ(evaluation("")["reason"], "after_window");

  // These are an unreadable at, a position without accuracyM, a latitude above 90, a non-numeric
  // latitude and a negative accuracy. Each must be refused as VALIDATION_ERROR rather than
  // evaluated.
  for (const std::string bad : {"?at=kemarin", "?latitude=-5.1&longitude=119.4", "?latitude=91&longitude=1&accuracyM=5",
                                "?latitude=x&longitude=1&accuracyM=5", "?latitude=1&longitude=1&accuracyM=-1"}) {
    SCOPED_TRACE(bad);
    auto res = server.get("/api/attendance/preview" + bad, token);
    EXPECT_EQ(res->status, 400);
    EXPECT_EQ(json_of(res)["error"]["code"], "VALIDATION_ERROR");
  }
}

}  // namespace
}  // namespace wirasta::testing
