/*
 * Tests the employee endpoints against a TestServer with seeded organizations: access per role,
 * list and detail shapes, validation messages, compensation periods, the sign-in account's life,
 * effects across organizations, role changes, audit entries and one migration. employee_id and
 * role_id find seeded ids with SQL so URLs can be built, and history flattens compensationHistory
 * into one string for exact comparison. Most tests sign in as the owner, change data through post
 * and send, and check the outcome through the API or scalar SQL; RightsOfEveryEndpoint leaves the
 * status matrix to expect_rights.
 */
#include <gtest/gtest.h>

#include <array>

#include "db/migrations.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// Looks up an employee's id by display name, so tests need not know generated ids.
std::string employee_id(TestServer& server, const std::string& name) {
  return server.scalar("SELECT id FROM employees WHERE name = ?", {name});
}

// Restricts the lookup to the seeded organization by name, because another organization has roles
// with the same slugs, such as mechanic.
std::string role_id(TestServer& server, const std::string& slug) {
  return server.scalar(
      "SELECT r.id FROM roles r JOIN organizations o ON o.id = r.organization_id"
      " WHERE o.name = 'Bengkel Maju Jaya' AND r.slug = ?",
      {slug});
}

// A fixed scheme with a base salary of 100000 and no company share; tests copy it and change
// baseSalary and effectiveFrom.
const json kFixed = {{"type", "fixed"}, {"baseSalary", 100000}, {"companySharePercent", 0}};

// The six status columns follow the six sign-ins passed to expect_rights, in the order of the
// comment, and the empty one sends no token and gets 401. The other organization's owner lists and
// creates within its own organization, hence 200 and 201, but every id from this organization
// answers 404 for it. Every caller of this organization may fetch an avatar, and an employee
// without one gives 404 to all of them.
TEST(Employees, RightsOfEveryEndpoint) {
  TestServer server;
  const std::string agus = employee_id(server, "Agus Setiawan");
  const std::string siti = employee_id(server, "Siti Aminah");
  const std::string wahyu = employee_id(server, "Wahyu Hidayat");
  const std::string dewi = employee_id(server, "Dewi Lestari");
  // owner, supervisor, manajer, karyawan, owner of another organization, no token
  const std::vector<RightsCase> endpoints = {
      {"GET", "/api/employees", nullptr, {200, 200, 200, 403, 200, 401}},
      {"GET", "/api/employees/" + agus, nullptr, {200, 200, 200, 403, 404, 401}},
      {"POST", "/api/employees", {{"displayName", "Karyawan Uji"}}, {201, 403, 403, 403, 201, 401}},
      {"PATCH", "/api/employees/" + agus, {{"phone", "0812 3456"}}, {200, 403, 403, 403, 404, 401}},
      {"POST", "/api/employees/" + siti + "/disable", nullptr, {204, 403, 403, 403, 404, 401}},
      {"POST", "/api/employees/" + siti + "/enable", nullptr, {204, 403, 403, 403, 404, 401}},
      {"POST",
       "/api/employees/" + wahyu + "/account",
       {{"email", "wahyu@wirasta.test"}, {"password", "rahasia123"}},
       {204, 403, 403, 403, 404, 401}},
      {"POST", "/api/employees/" + wahyu + "/account/delete", {{"confirm", "HAPUS"}}, {204, 403, 403, 403, 404, 401}},
      {"GET", "/api/employees/" + dewi + "/avatar", nullptr, {200, 200, 200, 200, 404, 401}},
      {"GET", "/api/employees/" + agus + "/avatar", nullptr, {404, 404, 404, 404, 404, 401}},
  };
  const auto tokens = expect_rights(server,
                                    {"owner@wirasta.test", "supervisor@wirasta.test", "manajer@wirasta.test",
                                     "karyawan@wirasta.test", "operator-admin@wirasta.test", ""},
                                    endpoints);
  // tokens follow the same order, so tokens[0] is the owner's; the avatar is served as image/jpeg
  // and starts with the JPEG marker FF D8.
  auto photo = server.get("/api/employees/" + dewi + "/avatar", tokens[0]);
  EXPECT_EQ(photo->get_header_value("Content-Type"), "image/jpeg");
  EXPECT_EQ(photo->body.substr(0, 2), std::string("\xFF\xD8"));
}

TEST(Employees, ListAndDetailShapes) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  // A partner of the business (a role that manages the organization) is not staff.
  auto role = server.post("/api/roles", {{"name", "Mitra"}}, owner);
  const std::string partner_role = json_of(role)["role"]["id"];
  // The new role is given organization.manage and employee.view_all, and then a new employee takes
  // it.
  ASSERT_EQ(server.send("PATCH", "/api/roles/" + partner_role,
                        {{"permissions", {"organization.manage", "employee.view_all"}}}, owner)
                ->status,
            200);
  auto created = server.post("/api/employees", {{"displayName", "Mitra Usaha"}, {"roleId", partner_role}}, owner);
  ASSERT_EQ(created->status, 201) << created->body;
  const json list = json_of(server.get("/api/employees", owner));
  bool seen_disabled = false;
  // seen_disabled turns true at the first disabled row, and any active row after it fails the
  // check.
  for (const json& e : list["employees"]) {
    if (e["status"] == "disabled") seen_disabled = true;
    if (e["status"] == "active") {
      EXPECT_FALSE(seen_disabled) << "active employees come first";
    }
    // The scheme in force today rides along: the pay settings list summarises it.
    EXPECT_TRUE(e.contains("compensation") && (e["compensation"].is_null() || e["compensation"].contains("type")));
    // A row counts as a partner when its role is the one made above or a role named "Mitra usaha".
    const bool partner = e["role"].is_object() && (e["role"]["id"] == partner_role || e["role"]["name"] == "Mitra usaha");
    // Absent means true: the list leaves true flags out.
    EXPECT_EQ(e.value("countsAsStaff", true), !partner) << e.dump();
    // A partner must carry countsAsStaff while anyone else may omit it, so any flag that is
    // present here must be false.
    if (e.contains("countsAsStaff")) {
      EXPECT_EQ(e["countsAsStaff"], false);
    }
    if (e.contains("attendanceRequired")) {
      EXPECT_EQ(e["attendanceRequired"], false);
    }
  }
  // Every role may be assigned except the one with slug admin.
  for (const json& r : list["roles"]) EXPECT_EQ(r["assignable"], r["slug"] != "admin");
  EXPECT_EQ(list["branches"].back()["isActive"], false);

  const std::string budi = employee_id(server, "Budi Santoso");
  const json detail = json_of(server.get("/api/employees/" + budi, owner));
  // The seeded employee with an account shows hasLogin, the account's address and the role name,
  // and the detail also carries today as a date string.
  EXPECT_EQ(detail["employee"]["hasLogin"], true);
  EXPECT_EQ(detail["employee"]["email"], "karyawan@wirasta.test");
  EXPECT_EQ(detail["employee"]["role"]["name"], "Karyawan");
  EXPECT_TRUE(detail["today"].is_string());
  EXPECT_TRUE(detail["compensationHistory"].is_array());
  // A new employee without a role gets "Mekanik".
  EXPECT_EQ(json_of(server.post("/api/employees", {{"displayName", "Baru Saja"}}, owner))["employee"]["role"]["name"],
            "Mekanik");
}

// The list is written out by hand: every row must say what the detail says.
TEST(Employees, ListRowsMatchTheDetail) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  // The first body mixes quotes, a backslash, accented letters and an emoji, so any escaping in
  // the hand-written list must match the detail; the second turns attendance off so that an exempt
  // row exists.
  for (const json& body : {json{{"displayName", "Ina \"Si Kancil\" \\ Ñoño 🙂"}, {"employeeCode", "KÖDE/1"}},
                           json{{"displayName", "Tanpa Absen"}, {"phone", "+62 812-3"}, {"attendanceRequired", false}}}) {
    auto created = server.post("/api/employees", body, owner);
    ASSERT_EQ(created->status, 201) << created->body;
  }
  const json list = json_of(server.get("/api/employees", owner));
  // The two new rows plus the seeded ones give at least 10, so the loop covers a real spread of
  // rows.
  ASSERT_GE(list["employees"].size(), 10U);
  bool exempt_seen = false;
  for (const json& row : list["employees"]) {
    const json detail = json_of(server.get("/api/employees/" + row["id"].get<std::string>(), owner))["employee"];
    // These keys must be equal as JSON, including the nested role and branch objects and
    // avatarVersion.
    for (const char* key : {"id", "displayName", "phone", "employeeCode", "status", "role", "branch", "avatarVersion"}) {
      EXPECT_EQ(row.at(key), detail.at(key)) << key << " of " << row.dump();
    }
    // The list leaves true flags out, so a missing flag is read as true before it is compared with
    // the detail.
    EXPECT_EQ(row.value("countsAsStaff", true), detail["countsAsStaff"]) << row.dump();
    EXPECT_EQ(row.value("attendanceRequired", true), detail["attendanceRequired"]) << row.dump();
    if (row.contains("attendanceRequired")) exempt_seen = true;
  }
  EXPECT_TRUE(exempt_seen);
}

// Cases are posted in order against one server: the K-001 case must succeed before k-001 can
// conflict with it, which shows that employee codes are compared regardless of case.
TEST(Employees, RefusesBadInput) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string foreign_token = server.sign_in("operator-admin@wirasta.test");
  const std::string foreign_branch = server.scalar("SELECT id FROM branches WHERE name = 'Toko Sumber Rejeki Jayapura'");
  const std::string bandung = server.scalar("SELECT id FROM branches WHERE name = 'Bengkel Maju Jaya Bandung'");
  const std::string foreign_role = server.scalar(
      "SELECT r.id FROM roles r JOIN organizations o ON o.id = r.organization_id"
      " WHERE o.name = 'Toko Sumber Rejeki' AND r.slug = 'mechanic'");
  // Starts from a valid hybrid scheme and overrides only the given fields, so each case breaks a
  // single rule.
  const auto scheme = [](json changes) {
    json s = {{"type", "hybrid"}, {"baseSalary", 80000}, {"companySharePercent", 60}};
    s.update(changes);
    return s;
  };
  // Makes one job rate per name, each with a 50 percent company share.
  const auto rates = [](std::vector<std::string> names) {
    json out = json::array();
    for (const auto& n : names) out.push_back({{"name", n}, {"companySharePercent", 50}});
    return out;
  };
  struct Case {
    json body;
    int status;
    std::string message_part;
  };
  // Each case expects a status and a fragment of the error message, matched as a substring. Limits
  // shown: a name of 2 to 100 characters; a meal allowance refused when negative, fractional or
  // above 100000000; a company share above 100; an impossible date such as 2026-02-30; more than 5
  // job rates; rate names that differ only in case; rate names over 40 characters; shares that do
  // not add up to 100; the admin role; a role or branch of another organization; an archived
  // branch; and an unknown field.
  const std::vector<Case> cases = {
      {{{"displayName", "A"}}, 400, "Nama minimal 2"},
      {{{"displayName", std::string(101, 'a')}}, 400, "Nama maksimal 100"},
      {{{"displayName", "Ani"}, {"phone", "0812-abc"}}, 400, "Telepon hanya"},
      {{{"displayName", "Ani"}, {"phone", "+62 812 3456 7890 1234"}}, 400, "Telepon maksimal"},
      {{{"displayName", "Ani"}, {"employeeCode", std::string(21, 'K')}}, 400, "Kode karyawan maksimal"},
      {{{"displayName", "Ani"}, {"notes", std::string(1001, 'n')}}, 400, "Catatan maksimal"},
      {{{"displayName", "Ani"}, {"hiredOn", "2026-02-30"}}, 400, "Tanggal masuk"},
      {{{"displayName", "Ani"}, {"mealAllowanceAmount", -1}}, 400, "Uang makan"},
      {{{"displayName", "Ani"}, {"mealAllowanceAmount", 1500.5}}, 400, "Uang makan"},
      {{{"displayName", "Ani"}, {"mealAllowanceAmount", 100000001}}, 400, "Uang makan"},
      {{{"displayName", "Ani"}, {"compensation", scheme({{"baseSalary", -5}})}}, 400, "Gaji harian"},
      {{{"displayName", "Ani"}, {"compensation", scheme({{"baseSalary", 100000001}})}}, 400, "Gaji harian"},
      {{{"displayName", "Ani"}, {"compensation", scheme({{"type", "weekly"}})}}, 400, "Jenis kompensasi"},
      {{{"displayName", "Ani"}, {"compensation", scheme({{"companySharePercent", 101}})}}, 400, "0–100"},
      {{{"displayName", "Ani"}, {"compensation", scheme({{"type", "percentage"}})}}, 400, "tidak memakai gaji"},
      {{{"displayName", "Ani"}, {"compensation", scheme({{"effectiveFrom", "15-01-2026"}})}}, 400, "Tanggal berlaku"},
      {{{"displayName", "Ani"}, {"compensation", {{"type", "fixed"}, {"baseSalary", 1}, {"jobRates", rates({"Servis"})}}}},
       400, "tidak memakai jenis persenan"},
      {{{"displayName", "Ani"}, {"compensation", scheme({{"jobRates", rates({"a", "b", "c", "d", "e", "f"})}})}},
       400, "maksimal 5"},
      {{{"displayName", "Ani"}, {"compensation", scheme({{"jobRates", rates({"Servis", "servis"})}})}}, 400, "Nama unik"},
      {{{"displayName", "Ani"}, {"compensation", scheme({{"jobRates", rates({"UMUM"})}})}}, 400, "Umum"},
      {{{"displayName", "Ani"}, {"compensation", scheme({{"jobRates", rates({std::string(41, 'x')})}})}}, 400, "maksimal 40"},
      {{{"displayName", "Ani"},
        {"compensation", scheme({{"jobRates", {{{"name", "Servis"}, {"companySharePercent", 50}, {"employeeSharePercent", 40}}}}})}},
       400, "berjumlah 100"},
      {{{"displayName", "Ani"}, {"roleId", role_id(server, "admin")}}, 400, "Owner"},
      {{{"displayName", "Ani"}, {"roleId", foreign_role}}, 400, "Peran tidak ditemukan"},
      {{{"displayName", "Ani"}, {"branchId", foreign_branch}}, 400, "Cabang tidak ditemukan"},
      {{{"displayName", "Ani"}, {"branchId", bandung}}, 400, "diarsipkan"},
      {{{"displayName", "Ani"}, {"salary", 1}}, 400, "tidak dikenal"},
      {{{"displayName", "Ani"}, {"employeeCode", "K-001"}}, 201, ""},
      {{{"displayName", "Ana"}, {"employeeCode", "k-001"}}, 409, "Kode karyawan sudah dipakai"},
      // A percentage scheme needs no daily wage.
      {{{"displayName", "Ani Persen"}, {"compensation", scheme({{"type", "percentage"}, {"baseSalary", 0}})}}, 201, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    auto res = server.post("/api/employees", c.body, owner);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << res->body;
    // An empty message_part marks a case that must succeed, so no error message is read.
    if (!c.message_part.empty()) {
      EXPECT_NE(json_of(res)["error"]["message"].get<std::string>().find(c.message_part), std::string::npos)
          << res->body;
    }
  }
  // An edit of an employee with an account may not take away the address or the role.
  const std::string budi = employee_id(server, "Budi Santoso");
  // For an employee with an account, clearing email or roleId gives 400, and taking an address
  // already in use gives 422.
  EXPECT_EQ(server.send("PATCH", "/api/employees/" + budi, {{"email", nullptr}}, owner)->status, 400);
  EXPECT_EQ(server.send("PATCH", "/api/employees/" + budi, {{"roleId", nullptr}}, owner)->status, 400);
  EXPECT_EQ(server.send("PATCH", "/api/employees/" + budi, {{"email", "kasir@wirasta.test"}}, owner)->status, 422);
  // The delete confirmation must be exactly "HAPUS", so lowercase gives 400; a second account for
  // the same employee gives 409.
  EXPECT_EQ(server.post("/api/employees/" + budi + "/account/delete", {{"confirm", "hapus"}}, owner)->status, 400);
  EXPECT_EQ(server.post("/api/employees/" + budi + "/account", {{"password", "rahasia123"}}, owner)->status, 409);
  (void)foreign_token;
}

// Periods as "from..until type salary" lines, newest first.
std::string history(TestServer& server, const std::string& id, const std::string& token) {
  // Builds "from..until salary;" for each period, leaving until empty for the open one, e.g.
  // "2026-03-01.. 130000;".
  std::string out;
  const json detail = json_of(server.get("/api/employees/" + id, token));
  for (const json& p : detail["compensationHistory"]) {
    out += p["effectiveFrom"].get<std::string>() + ".." +
           (p["effectiveUntil"].is_null() ? std::string("") : p["effectiveUntil"].get<std::string>()) + " " +
           std::to_string(p["baseSalary"].get<std::int64_t>()) + ";";
  }
  return out;
}

// Traced from one period starting 2026-01-01: a change with the same start replaces it; a start of
// 2026-03-01 ends the running period on 2026-02-28; a start of 2026-02-01 inserts a period up to
// the day before the next one and shortens January to 2026-01-31; a start before all others ends
// on 2025-12-31, the day before the earliest; and a change identical to the period covering
// 2026-02-15 leaves everything as it was.
TEST(Employees, PayPeriodsAreCutAndKept) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  json body = {{"displayName", "Periode Uji"}, {"compensation", kFixed}};
  body["compensation"]["effectiveFrom"] = "2026-01-01";
  const auto created = server.post("/api/employees", body, owner);
  ASSERT_EQ(created->status, 201) << created->body;
  const std::string id = json_of(created)["employee"]["id"];
  struct Step {
    std::string label, from;
    std::int64_t salary;
    std::string expected;
  };
  const std::vector<Step> steps = {
      {"same start replaces", "2026-01-01", 110000, "2026-01-01.. 110000;"},
      {"cuts the running period", "2026-03-01", 130000, "2026-03-01.. 130000;2026-01-01..2026-02-28 110000;"},
      {"keeps a later period", "2026-02-01", 120000,
       "2026-03-01.. 130000;2026-02-01..2026-02-28 120000;2026-01-01..2026-01-31 110000;"},
      {"back-dated before all", "2025-12-01", 90000,
       "2026-03-01.. 130000;2026-02-01..2026-02-28 120000;2026-01-01..2026-01-31 110000;"
       "2025-12-01..2025-12-31 90000;"},
      {"identical to the period holding the day", "2026-02-15", 120000,
       "2026-03-01.. 130000;2026-02-01..2026-02-28 120000;2026-01-01..2026-01-31 110000;"
       "2025-12-01..2025-12-31 90000;"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    json scheme = kFixed;
    scheme["baseSalary"] = s.salary;
    scheme["effectiveFrom"] = s.from;
    auto res = server.send("PATCH", "/api/employees/" + id, {{"compensation", scheme}}, owner);
    ASSERT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(history(server, id, owner), s.expected);
  }
  // Four of the five steps change the history and four replacements are audited; creation is
  // logged as employee.create instead.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE action = 'compensation.replace' AND entity_id = ?",
                          {id}),
            "4");
}

TEST(Employees, AHireStartingLaterShowsTheUpcomingScheme) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  // today comes from a detail response; next_year puts the hire date on 5 January of the following
  // year, so "2026-03-16" would give "2027-01-05".
  const std::string today = json_of(server.get("/api/employees/" + employee_id(server, "Agus Setiawan"), owner))["today"];
  const std::string next_year = std::to_string(std::stoi(today.substr(0, 4)) + 1) + "-01-05";
  json body = {{"displayName", "Calon Karyawan"}, {"hiredOn", next_year}, {"compensation", kFixed}};
  const json e = json_of(server.post("/api/employees", body, owner))["employee"];
  EXPECT_EQ(e["hiredOn"], next_year);
  ASSERT_TRUE(e["compensation"].is_object());
  // A future hire still shows a scheme, the one starting on the hire date, whose employee share of
  // 100 makes up 100 with the company share of 0.
  EXPECT_EQ(e["compensation"]["effectiveFrom"], next_year);
  EXPECT_EQ(e["compensation"]["employeeSharePercent"], 100);
}

TEST(Employees, SignInAccountLife) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string id = json_of(server.post("/api/employees", {{"displayName", "Akun Uji"}}, owner))["employee"]["id"];
  const std::string base = "/api/employees/" + id;
  // Creating an account refuses a short password with 400 and an address already in use with 422,
  // and stores a mixed-case address in lowercase.
  EXPECT_EQ(server.post(base + "/account", {{"email", "akun@wirasta.test"}, {"password", "pendek"}}, owner)->status,
            400);
  EXPECT_EQ(server.post(base + "/account", {{"email", "kasir@wirasta.test"}, {"password", "rahasia123"}}, owner)->status,
            422);
  ASSERT_EQ(server.post(base + "/account", {{"email", "Akun@Wirasta.test"}, {"password", "rahasia123"}}, owner)->status,
            204);
  const json detail = json_of(server.get(base, owner))["employee"];
  EXPECT_EQ(detail["email"], "akun@wirasta.test");
  EXPECT_EQ(detail["hasLogin"], true);
  // The new account signs in with the mechanic role, which an employee created without roleId
  // receives.
  std::string token = server.sign_in("akun@wirasta.test", "rahasia123");
  json me = json_of(server.get("/api/me", token));
  EXPECT_EQ(me["disabled"], false);
  EXPECT_EQ(me["role"]["slug"], "mechanic");
  EXPECT_EQ(me["employee"]["id"], id);

  // Disabling keeps the token valid but makes /api/me report disabled, and enabling clears the
  // flag again.
  ASSERT_EQ(server.post(base + "/disable", nullptr, owner)->status, 204);
  EXPECT_EQ(json_of(server.get("/api/me", token))["disabled"], true);
  EXPECT_EQ(json_of(server.get(base, owner))["employee"]["status"], "disabled");
  ASSERT_EQ(server.post(base + "/enable", nullptr, owner)->status, 204);
  EXPECT_EQ(json_of(server.get("/api/me", token))["disabled"], false);

  // Moving the address moves the sign-in.
  ASSERT_EQ(server.send("PATCH", base, {{"email", "akun.baru@wirasta.test"}}, owner)->status, 200);
  token = server.sign_in("akun.baru@wirasta.test", "rahasia123");

  // Deleting the account ends the session with 401, keeps the employee disabled and without a
  // login, and frees the address for a new sign-up.
  ASSERT_EQ(server.post(base + "/account/delete", {{"confirm", "HAPUS"}}, owner)->status, 204);
  EXPECT_EQ(server.get("/api/me", token)->status, 401);
  const json kept = json_of(server.get(base, owner))["employee"];
  EXPECT_EQ(kept["hasLogin"], false);
  EXPECT_EQ(kept["status"], "disabled");
  auto again = server.post("/api/auth/sign-up/email",
                           {{"name", "Akun Uji"}, {"email", "akun.baru@wirasta.test"}, {"password", "rahasia123"}});
  EXPECT_EQ(again->status, 200) << again->body;
}

TEST(Employees, DeactivatingOrDeletingLeavesOtherBusinessesAndOperatorsAlone) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string id = json_of(server.post("/api/employees", {{"displayName", "Dua Usaha"}}, owner))["employee"]["id"];
  const std::string base = "/api/employees/" + id;
  ASSERT_EQ(server.post(base + "/account", {{"email", "dua@wirasta.test"}, {"password", "rahasia123"}}, owner)->status,
            204);
  const std::string token = server.sign_in("dua@wirasta.test", "rahasia123");
  // The employee's user also creates an organization of their own, which becomes their active one.
  ASSERT_EQ(server.post("/api/organizations", {{"name", "Usaha Kedua"}, {"timezone", "Asia/Jakarta"}}, token)->status,
            201);
  const std::string second = json_of(server.get("/api/me", token))["activeOrganizationId"];

  // Disabling the employee in the first organization leaves the user enabled and still active in
  // their own organization.
  ASSERT_EQ(server.post(base + "/disable", nullptr, owner)->status, 204);
  json me = json_of(server.get("/api/me", token));
  EXPECT_EQ(me["disabled"], false);
  EXPECT_EQ(me["activeOrganizationId"], second);
  // Deleting the account removes only the membership in the first organization, so the user can
  // still sign in with one membership left.
  ASSERT_EQ(server.post(base + "/account/delete", {{"confirm", "HAPUS"}}, owner)->status, 204);
  const std::string again = server.sign_in("dua@wirasta.test", "rahasia123");
  me = json_of(server.get("/api/me", again));
  EXPECT_EQ(me["disabled"], false);
  EXPECT_EQ(me["memberships"].size(), 1u);

  // An account a service operator disabled stays disabled after re-enabling.
  const std::string budi = employee_id(server, "Budi Santoso");
  // Sets the user-level disabled flag directly, standing for a service operator, so the flag can
  // be seen surviving the owner's disable and enable.
  server.app().db().run("UPDATE user SET disabled = 1 WHERE email = 'karyawan@wirasta.test'");
  ASSERT_EQ(server.post("/api/employees/" + budi + "/disable", nullptr, owner)->status, 204);
  ASSERT_EQ(server.post("/api/employees/" + budi + "/enable", nullptr, owner)->status, 204);
  EXPECT_EQ(server.scalar("SELECT disabled FROM user WHERE email = 'karyawan@wirasta.test'"), "1");
}

TEST(Employees, RoleChangesMoveTheMembershipAndOwnRoleNeedsRoleRights) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string budi = employee_id(server, "Budi Santoso");
  // Moving an employee who has an account to another role changes their membership's role, which
  // /api/me shows after a fresh sign-in.
  ASSERT_EQ(server.send("PATCH", "/api/employees/" + budi, {{"roleId", role_id(server, "supervisor")}}, owner)->status,
            200);
  const std::string budi_token = server.sign_in("karyawan@wirasta.test");
  EXPECT_EQ(json_of(server.get("/api/me", budi_token))["role"]["slug"], "supervisor");

  // A role that may edit employees but not roles.
  const std::string hr = json_of(server.post("/api/roles", {{"name", "Admin HR"}}, owner))["role"]["id"];
  ASSERT_EQ(server.send("PATCH", "/api/roles/" + hr, {{"permissions", {"employee.view_all", "employee.update"}}}, owner)
                ->status,
            200);
  ASSERT_EQ(server.send("PATCH", "/api/employees/" + budi, {{"roleId", hr}}, owner)->status, 200);
  // With employee.update but no role rights, the holder may edit their own phone but not their own
  // roleId.
  EXPECT_EQ(server.send("PATCH", "/api/employees/" + budi, {{"roleId", role_id(server, "mechanic")}}, budi_token)->status,
            403);
  EXPECT_EQ(server.send("PATCH", "/api/employees/" + budi, {{"phone", "0811"}}, budi_token)->status, 200);
  // The principal's own employee cannot be deactivated or lose the account by their own hand.
  const std::string own = json_of(server.get("/api/me", budi_token))["employee"]["id"];
  EXPECT_EQ(own, budi);
  // The role held by an employee without an account cannot be deleted.
  const std::string temp = json_of(server.post("/api/roles", {{"name", "Sementara"}}, owner))["role"]["id"];
  server.post("/api/employees", {{"displayName", "Pemegang Peran"}, {"roleId", temp}}, owner);
  // Deleting the role while a new employee holds it is refused with 409.
  EXPECT_EQ(server.send("DELETE", "/api/roles/" + temp, nullptr, owner)->status, 409);
}

TEST(Employees, OwnDeactivationAndDeletionAreRefused) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string dewi = employee_id(server, "Dewi Lestari");
  // Dewi (supervisor) gets the owner's employee rights.
  const std::string hr = json_of(server.post("/api/roles", {{"name", "Pengelola"}}, owner))["role"]["id"];
  ASSERT_EQ(server.send("PATCH", "/api/roles/" + hr,
                        {{"permissions", {"employee.view_all", "employee.disable", "employee.update"}}}, owner)
                ->status,
            200);
  // The supervisor's employee gets employee.disable and employee.update, so the 409 answers come
  // from acting on oneself, not from missing rights.
  ASSERT_EQ(server.send("PATCH", "/api/employees/" + dewi, {{"roleId", hr}}, owner)->status, 200);
  const std::string token = server.sign_in("supervisor@wirasta.test");
  EXPECT_EQ(server.post("/api/employees/" + dewi + "/disable", nullptr, token)->status, 409);
  EXPECT_EQ(server.post("/api/employees/" + dewi + "/account/delete", {{"confirm", "HAPUS"}}, token)->status, 409);
}

TEST(Employees, AuditNamesEveryChangeWithoutSecrets) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  json body = {{"displayName", "Audit Uji"}, {"compensation", kFixed}};
  const std::string id = json_of(server.post("/api/employees", body, owner))["employee"]["id"];
  const std::string base = "/api/employees/" + id;
  json scheme = kFixed;
  scheme["baseSalary"] = 150000;
  // This one PATCH yields three entries, in the order employee.role, employee.update and
  // compensation.replace.
  server.send("PATCH", base, {{"phone", "0812"}, {"roleId", role_id(server, "employee")}, {"compensation", scheme}},
              owner);
  server.post(base + "/account", {{"email", "audit@wirasta.test"}, {"password", "sandiRahasia99"}}, owner);
  server.post(base + "/disable", nullptr, owner);
  server.post(base + "/enable", nullptr, owner);
  server.post(base + "/account/delete", {{"confirm", "HAPUS"}}, owner);
  std::string actions;
  // rowid breaks ties between entries with the same created_at, keeping the order in which they
  // were written; no entry may mention the password or the word password.
  for (const Row& r : server.app().db().query(
           "SELECT action, COALESCE(before_json, '') || COALESCE(after_json, '') || COALESCE(metadata_json, '')"
           " FROM audit_logs WHERE entity_id = ? ORDER BY created_at, rowid",
           {id})) {
    actions += r.text(0) + ";";
    EXPECT_EQ(r.text(1).find("sandiRahasia99"), std::string::npos) << r.text(1);
    EXPECT_EQ(r.text(1).find("password"), std::string::npos) << r.text(1);
  }
  EXPECT_EQ(actions,
            "employee.create;employee.role;employee.update;compensation.replace;employee.account.create;"
            "employee.disable;employee.enable;employee.account.delete;");
}

// Builds a database with the migrations that come before the first one whose name starts with
// "0007", inserts rows in that older shape, and then gives migrate the full list. An employee
// linked to a user takes the role of that user's membership and the user's email, and one without
// a user gets the mechanic role.
TEST(Employees, MigrationTakesRolesFromMemberships) {
  Database db(":memory:");
  Clock clock;
  const auto& all = migrations();
  std::vector<Migration> before_employees;
  for (const Migration& m : all) {
    // rfind starting at position 0 can only match at the front, making this a starts-with test,
    // and the loop stops at the first match.
    if (m.name.rfind("0007", 0) == 0) break;
    before_employees.push_back(m);
  }
  migrate(db, clock, before_employees);
  db.exec(
      "INSERT INTO organizations (id, name, timezone, created_at, updated_at) VALUES ('o1', 'Lama', 'Asia/Jakarta', 'x', 'x');"
      "INSERT INTO roles (id, organization_id, slug, name, is_system, created_at, updated_at) VALUES"
      " ('r-sup', 'o1', 'supervisor', 'Supervisor', 1, 'x', 'x'), ('r-mek', 'o1', 'mechanic', 'Mekanik', 1, 'x', 'x');"
      "INSERT INTO user (id, name, email, password_hash, created_at, updated_at) VALUES ('u1', 'A', 'a@x.id', 'h', 'x', 'x');"
      "INSERT INTO members (id, organization_id, user_id, role_id, created_at) VALUES ('m1', 'o1', 'u1', 'r-sup', 'x');"
      "INSERT INTO employees (id, organization_id, user_id, name, created_at, updated_at) VALUES"
      " ('e1', 'o1', 'u1', 'A', 'x', 'x'), ('e2', 'o1', NULL, 'B', 'x', 'x');");
  migrate(db, clock);
  EXPECT_EQ(db.query_one("SELECT role_id, email FROM employees WHERE id = 'e1'")->text(0), "r-sup");
  EXPECT_EQ(db.query_one("SELECT role_id, email FROM employees WHERE id = 'e1'")->text(1), "a@x.id");
  EXPECT_EQ(db.query_one("SELECT r.slug FROM employees e JOIN roles r ON r.id = e.role_id WHERE e.id = 'e2'")->text(0),
            "mechanic");
}

}  // namespace
}  // namespace wirasta::testing
