/*
 * Tests branch management: per-role rights on each endpoint, the default attendance rule a new
 * branch receives, validation with its Indonesian messages, partial updates, how the attendance
 * rule is normalized, and renaming the current organization. Changes are also checked in
 * audit_logs by action and entity id. Each RightsCase lists expected statuses for six callers in
 * the order that expect_rights is given.
 */
#include <gtest/gtest.h>

#include <array>

#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// The rule a new branch gets, used both as an expected value and as a valid base that the
// validation cases change one key at a time. Days run from 0 for Sunday to 6 for Saturday, so this
// covers Monday to Saturday.
const json kDefaultRule = {
    {"workingDays", {1, 2, 3, 4, 5, 6}},
    {"windows",
     {{{"start", "06:00"}, {"end", "08:00"}, {"status", "present"}, {"score", 100}, {"mealEligible", true}},
      {{"start", "08:01"}, {"end", "10:00"}, {"status", "late"}, {"score", 75}, {"mealEligible", true}},
      {{"start", "10:01"}, {"end", "13:00"}, {"status", "half_day"}, {"score", 50}, {"mealEligible", false}}}},
    {"mealAllowanceAmount", 0},
    {"selfieRequired", true},
    {"workEndTime", "17:00"},
    {"clockOutRequired", true}};

// Finds a branch id by its exact name through a direct query.
std::string branch_id(TestServer& server, const std::string& name) {
  return server.scalar("SELECT id FROM branches WHERE name = ?", {name});
}

TEST(Branches, RightsOfEveryEndpoint) {
  TestServer server;
  const std::string jakarta = branch_id(server, "Bengkel Maju Jaya Jakarta");
  json rule = kDefaultRule;
  rule["mealAllowanceAmount"] = 15000;
  // owner, manajer, supervisor, karyawan, owner of another organization, no token
  const std::vector<RightsCase> endpoints = {
      {"GET", "/api/branches", nullptr, {200, 200, 200, 200, 200, 401}},
      {"GET", "/api/branches/" + jakarta, nullptr, {200, 200, 200, 200, 404, 401}},
      {"POST", "/api/branches", {{"name", "Cabang Uji"}, {"timezone", "Asia/Jakarta"}}, {201, 403, 403, 403, 201, 401}},
      {"PATCH", "/api/branches/" + jakarta, {{"name", "Bengkel Maju Jaya Jakarta"}}, {200, 403, 403, 403, 404, 401}},
      {"PATCH", "/api/branches/" + jakarta, {{"isActive", true}}, {200, 403, 403, 403, 404, 401}},
      {"PUT", "/api/branches/" + jakarta + "/attendance-rule", rule, {200, 200, 403, 403, 404, 401}},
      {"PATCH", "/api/organizations/current", {{"name", "Usaha Uji"}}, {200, 403, 403, 403, 200, 401}},
      {"GET", "/api/attendance/preview?branchId=" + jakarta, nullptr, {200, 200, 200, 403, 404, 401}},
  };
  // The manajer account may replace the attendance rule but not edit the branch. Another
  // organization's owner gets 404 on this branch but can still create branches and rename its own
  // organization. The karyawan account is refused the attendance preview. The tokens follow the
  // caller order, so index 4 is that other owner.
  const auto tokens = expect_rights(server,
                                    {"owner@wirasta.test", "manajer@wirasta.test", "supervisor@wirasta.test",
                                     "karyawan@wirasta.test", "operator-admin@wirasta.test", ""},
                                    endpoints);
  // Another organization's list holds only its own branches.
  const json foreign = json_of(server.get("/api/branches", tokens[4]))["branches"];
  for (const json& b : foreign) EXPECT_NE(b["id"], jakarta);
}

TEST(Branches, NewBranchGetsTheDefaultRuleAndTheListPutsActiveOnesFirst) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  // The name is trimmed, and unset fields take their defaults: no coordinates, a 100 m geofence,
  // 50 m GPS accuracy, active, and the default rule. The single-branch GET returns the same
  // object.
  auto res = server.post("/api/branches", {{"name", "  Cabang Abepura "}, {"timezone", "Asia/Jayapura"}}, owner);
  ASSERT_EQ(res->status, 201) << res->body;
  const json created = json_of(res)["branch"];
  EXPECT_EQ(created["name"], "Cabang Abepura");
  EXPECT_EQ(created["timezone"], "Asia/Jayapura");
  EXPECT_EQ(created["latitude"], nullptr);
  EXPECT_EQ(created["geofenceRadiusM"], 100);
  EXPECT_EQ(created["maxGpsAccuracyM"], 50);
  EXPECT_EQ(created["isActive"], true);
  EXPECT_EQ(created["rule"], kDefaultRule);
  EXPECT_EQ(json_of(server.get("/api/branches/" + created["id"].get<std::string>(), owner))["branch"], created);

  std::vector<std::string> names;
  const json list = json_of(server.get("/api/branches", owner));
  for (const json& b : list["branches"]) names.push_back(b["name"]);
  // The Bandung branch is expected after the newly created one, since the list puts active
  // branches first.
  EXPECT_EQ(names, (std::vector<std::string>{"Bengkel Maju Jaya Jakarta", "Bengkel Maju Jaya Jayapura",
                                             "Bengkel Maju Jaya Makassar", "Cabang Abepura",
                                             "Bengkel Maju Jaya Bandung"}));
  // Creating a branch writes an audit entry for its id with action branch.create.
  EXPECT_EQ(server.scalar("SELECT action FROM audit_logs WHERE entity_id = ?", {created["id"].get<std::string>()}),
            "branch.create");
}

TEST(Branches, BadInputIsRefusedInIndonesianAndChangesNothing) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string jakarta = branch_id(server, "Bengkel Maju Jaya Jakarta");
  const std::string path = "/api/branches/" + jakarta;
  const json before = json_of(server.get(path, owner))["branch"];
  struct Case {
    std::string method;  // PATCH: the branch; PUT: its rule; POST: a new branch
    json body;
    std::string message;
  };
  // Builds a valid rule with one top-level key replaced or added.
  const auto rule_with = [](const std::string& key, const json& value) {
    json rule = kDefaultRule;
    rule[key] = value;
    return rule;
  };
  // Same as rule_with, but for a key of the first window only.
  const auto window_with = [&](const std::string& key, const json& value) {
    json rule = kDefaultRule;
    rule["windows"][0][key] = value;
    return rule;
  };
  // The branch cases map the limits. Names must be 2 to 100 characters with no control characters,
  // and the timezone must be exactly one of three values, with no trimming. Latitude and longitude
  // are set together as numbers within ±90 and ±180. The geofence refuses 9, 10001 and fractions,
  // GPS accuracy refuses 4 and 501, and unknown keys are refused by name.
  const std::vector<Case> cases = {
      {"POST", {{"name", "A"}, {"timezone", "Asia/Jakarta"}}, "Nama cabang minimal 2 huruf."},
      {"POST", {{"name", std::string(101, 'x')}, {"timezone", "Asia/Jakarta"}}, "Nama cabang maksimal 100 huruf."},
      {"POST", {{"name", "Cabang\x01"}, {"timezone", "Asia/Jakarta"}}, "Nama cabang tidak boleh berisi karakter kontrol."},
      {"POST", {{"name", "Cabang Bali"}, {"timezone", "Asia/Makassar "}},
       "Zona waktu harus Asia/Jakarta, Asia/Makassar, atau Asia/Jayapura."},
      {"POST", {{"name", "Cabang Bali"}, {"timezone", "Asia/Jakarta"}, {"code", "B"}}, "Kolom code tidak dikenal."},
      {"PATCH", {{"name", " x "}}, "Nama cabang minimal 2 huruf."},
      {"PATCH", {{"timezone", "Europe/London"}}, "Zona waktu harus Asia/Jakarta, Asia/Makassar, atau Asia/Jayapura."},
      {"PATCH", {{"latitude", -6.2}}, "Koordinat tidak valid."},
      {"PATCH", {{"latitude", -6.2}, {"longitude", nullptr}}, "Koordinat tidak valid."},
      {"PATCH", {{"latitude", 90.5}, {"longitude", 106.9}}, "Koordinat tidak valid."},
      {"PATCH", {{"latitude", -6.2}, {"longitude", 180.01}}, "Koordinat tidak valid."},
      {"PATCH", {{"latitude", "-6.2"}, {"longitude", 106.9}}, "Koordinat tidak valid."},
      {"PATCH", {{"geofenceRadiusM", 9}}, "Meter harus angka utuh."},
      {"PATCH", {{"geofenceRadiusM", 10001}}, "Meter harus angka utuh."},
      {"PATCH", {{"geofenceRadiusM", 50.5}}, "Meter harus angka utuh."},
      {"PATCH", {{"geofenceRadiusM", "50"}}, "Meter harus angka utuh."},
      {"PATCH", {{"maxGpsAccuracyM", 4}}, "Meter harus angka utuh."},
      {"PATCH", {{"maxGpsAccuracyM", 501}}, "Meter harus angka utuh."},
      {"PATCH", {{"isActive", "tidak"}}, "Kolom isActive harus benar atau salah."},
      {"PATCH", {{"nama", "Cabang"}}, "Kolom nama tidak dikenal."},
      {"PUT", rule_with("workingDays", json::array()), "Pilih minimal satu hari kerja."},
      {"PUT", rule_with("workingDays", {1, 7}), "Hari kerja harus angka 0 (Minggu) sampai 6 (Sabtu)."},
      {"PUT", rule_with("workingDays", {-1}), "Hari kerja harus angka 0 (Minggu) sampai 6 (Sabtu)."},
      {"PUT", rule_with("windows", json::array()), "Jam atau skor jendela tidak valid."},
      {"PUT", window_with("start", "6:00"), "Jam atau skor jendela tidak valid."},
      {"PUT", window_with("end", "24:00"), "Jam atau skor jendela tidak valid."},
      {"PUT", window_with("end", "08:60"), "Jam atau skor jendela tidak valid."},
      {"PUT", window_with("end", "05:59"), "Jam atau skor jendela tidak valid."},  // ends before it starts
      {"PUT", window_with("score", 101), "Jam atau skor jendela tidak valid."},
      {"PUT", window_with("score", -1), "Jam atau skor jendela tidak valid."},
      {"PUT", window_with("score", 99.5), "Jam atau skor jendela tidak valid."},
      {"PUT", window_with("status", "absent"), "Status jendela harus present, late, atau half_day."},
      {"PUT", window_with("extra", 1), "Kolom extra tidak dikenal."},
      {"PUT", rule_with("workEndTime", "17.00"), "Jam atau skor jendela tidak valid."},
      {"PUT", rule_with("mealAllowanceAmount", 15000.5), "Uang makan harus angka tanpa sen."},
      {"PUT", rule_with("mealAllowanceAmount", -1), "Uang makan harus angka tanpa sen."},
      {"PUT", rule_with("mealAllowanceAmount", "15.000"), "Uang makan harus angka tanpa sen."},
      {"PUT", rule_with("selfieRequired", "ya"), "Kolom selfieRequired harus benar atau salah."},
      {"PUT", rule_with("holidays", json::array()), "Kolom holidays tidak dikenal."},
  };
  // For the rule: at least one working day, each from 0 to 6. At least one window, with two-digit
  // HH:MM times below 24:00, an end not before its start and a whole-number score from 0 to 100.
  // The work end uses the same time format, and the meal allowance is a non-negative whole number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method + " " + c.body.dump());
    // POST cases go to the collection, PUT cases to the attendance rule, and PATCH cases to the
    // branch itself.
    const std::string target = c.method == "POST"  ? "/api/branches"
                               : c.method == "PUT" ? path + "/attendance-rule"
                                                   : path;
    auto res = server.send(c.method, target, c.body, owner);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400) << res->body;
    EXPECT_EQ(json_of(res)["error"]["message"], c.message);
  }
  // Comparing with the snapshot taken before shows that no refused request wrote anything, and
  // that no POST case created a branch.
  EXPECT_EQ(json_of(server.get(path, owner))["branch"], before);
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM branches WHERE name LIKE 'Cabang%'"), "0");
}

TEST(Branches, SavingFieldsPinAndRule) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string jayapura = branch_id(server, "Bengkel Maju Jaya Jayapura");
  const std::string path = "/api/branches/" + jayapura;

  // A PATCH changes only the keys sent: the code is trimmed, an empty address becomes null, and
  // the bounds 10 and 500 are accepted.
  auto res = server.send("PATCH", path,
                         {{"code", " JYP "}, {"address", ""}, {"latitude", -2.5337}, {"longitude", 140.7181},
                          {"geofenceRadiusM", 10}, {"maxGpsAccuracyM", 500}},
                         owner);
  ASSERT_EQ(res->status, 200) << res->body;
  json branch = json_of(res)["branch"];
  EXPECT_EQ(branch["name"], "Bengkel Maju Jaya Jayapura");  // untouched fields stay
  EXPECT_EQ(branch["code"], "JYP");
  EXPECT_EQ(branch["address"], nullptr);
  EXPECT_EQ(branch["latitude"], -2.5337);
  EXPECT_EQ(branch["geofenceRadiusM"], 10);
  EXPECT_EQ(branch["maxGpsAccuracyM"], 500);
  // The pin is cleared whole.
  res = server.send("PATCH", path, {{"latitude", nullptr}, {"longitude", nullptr}}, owner);
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(json_of(res)["branch"]["longitude"], nullptr);

  // Archive and restore are their own audit entries.
  EXPECT_EQ(json_of(server.send("PATCH", path, {{"isActive", false}}, owner))["branch"]["isActive"], false);
  EXPECT_EQ(json_of(server.send("PATCH", path, {{"isActive", true}}, owner))["branch"]["isActive"], true);

  // The rule: days sorted and unique, no work end, overlapping windows kept in their order.
  json rule = {{"workingDays", {5, 1, 3, 1}},
               {"selfieRequired", false},
               {"clockOutRequired", true},
               {"mealAllowanceAmount", 20000},
               {"workEndTime", nullptr},
               {"windows",
                {{{"start", "07:00"}, {"end", "07:00"}, {"status", "present"}, {"score", 100}, {"mealEligible", true}},
                 {{"start", "06:30"}, {"end", "09:00"}, {"status", "late"}, {"score", 0}, {"mealEligible", false}}}}};
  // A window whose start equals its end and a score of 0 are accepted. Only workingDays differs
  // between what was sent and what is saved, so 5, 1, 3, 1 becomes 1, 3, 5.
  res = server.send("PUT", path + "/attendance-rule", rule, owner);
  ASSERT_EQ(res->status, 200) << res->body;
  json saved = rule;
  saved["workingDays"] = {1, 3, 5};
  EXPECT_EQ(json_of(res)["branch"]["rule"], saved);
  EXPECT_EQ(json_of(server.get(path, owner))["branch"]["rule"], saved);

  std::string actions;
  // The field edit and the pin clearing count as branch.update. Archiving and restoring both count
  // as branch.archive, and the rule change is one settings.update.
  for (const char* action : {"branch.update", "branch.archive", "settings.update"}) {
    actions += action + std::string("=") +
               server.scalar("SELECT COUNT(*) FROM audit_logs WHERE entity_id = ? AND action = ?",
                             {jayapura, std::string(action)}) +
               " ";
  }
  EXPECT_EQ(actions, "branch.update=2 branch.archive=2 settings.update=1 ");
}

TEST(Organizations, RenamingTheCurrentOneShowsInMe) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  // The name is trimmed and shows in the caller's /api/me memberships. The audit entry's before
  // and after JSON hold only the name.
  auto res = server.send("PATCH", "/api/organizations/current", {{"name", "  Bengkel Maju Terus "}}, owner);
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(json_of(res)["organization"]["name"], "Bengkel Maju Terus");
  EXPECT_EQ(json_of(server.get("/api/me", owner))["memberships"][0]["organization"]["name"], "Bengkel Maju Terus");
  const std::string org = json_of(res)["organization"]["id"];
  EXPECT_EQ(server.scalar("SELECT before_json || ' ' || after_json FROM audit_logs WHERE organization_id = ?"
                          " AND action = 'organization.update'",
                          {org}),
            R"({"name":"Bengkel Maju Jaya"} {"name":"Bengkel Maju Terus"})");
  // Too short, 101 characters, an unknown key and a non-string name are each refused with 400.
  for (const json& bad : {json{{"name", "B"}}, json{{"name", std::string(101, 'b')}}, json{{"nama", "Baru"}},
                          json{{"name", 5}}}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_EQ(server.send("PATCH", "/api/organizations/current", bad, owner)->status, 400);
  }
}

}  // namespace
}  // namespace wirasta::testing
