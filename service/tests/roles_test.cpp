/*
 * Tests the role endpoints of the seeded organization Bengkel Maju Jaya from the outside, through
 * HTTP calls and direct SQL reads. The tests cover who may call each endpoint, the list order,
 * member counts and catalogue, the naming rules on create and rename, how edits and resets reach
 * holders at once through /api/me, the rights the Owner role may not lose, and which roles may be
 * deleted. Two helpers find a role's id by name with SQL and pick one role out of the list
 * response. Each test builds its own TestServer and signs in the accounts it needs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "domain/access/catalogue.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// Looks the name up only inside Bengkel Maju Jaya and returns the id as a string.
std::string role_id(TestServer& server, const std::string& name) {
  return server.scalar(
      "SELECT r.id FROM roles r JOIN organizations o ON o.id = r.organization_id"
      " WHERE o.name = 'Bengkel Maju Jaya' AND r.name = ?",
      {name});
}

// Reads the whole role list and returns the matching role object, or JSON null when no role has
// that id.
json role_in_list(TestServer& server, const std::string& token, const std::string& id) {
  const json list = json_of(server.get("/api/roles", token));
  for (const json& r : list["roles"]) {
    if (r["id"] == id) return r;
  }
  // Returning null means an equality check against a real role fails if the role has gone.
  return nullptr;
}

// The operator-admin caller owns another organization: it may list and create roles there (200 and
// 201), but this organization's role ids give it 404.
TEST(Roles, RightsOfEveryEndpoint) {
  TestServer server;
  const std::string head = role_id(server, "Kepala mekanik");
  const std::string unused = role_id(server, "Magang");
  // owner, manajer, supervisor, karyawan, owner of another organization, no token
  const std::vector<RightsCase> endpoints = {
      {"GET", "/api/roles", nullptr, {200, 200, 403, 403, 200, 401}},
      {"POST", "/api/roles", {{"name", "Peran Uji"}}, {201, 403, 403, 403, 201, 401}},
      {"PATCH", "/api/roles/" + head, {{"name", "Kepala mekanik"}}, {200, 403, 403, 403, 404, 401}},
      {"POST", "/api/roles/" + head + "/reset", json::object(), {200, 403, 403, 403, 404, 401}},
      {"DELETE", "/api/roles/" + unused, nullptr, {204, 403, 403, 403, 404, 401}},
  };
  // Each status column in a case matches the caller at the same position in this list; the empty
  // string means no token.
  expect_rights(server,
                {"owner@wirasta.test", "manajer@wirasta.test", "supervisor@wirasta.test", "karyawan@wirasta.test",
                 "operator-admin@wirasta.test", ""},
                endpoints);
}

TEST(Roles, ListOrderCountsAndCatalog) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const json body = json_of(server.get("/api/roles", owner));
  std::vector<std::string> names;
  // Joins name and memberCount into one string, so a single comparison checks order and counts
  // together.
  for (const json& r : body["roles"]) names.push_back(r["name"].get<std::string>() + ":" + r["memberCount"].dump());
  // Built-ins in template order, then custom roles by name. "Karyawan" is held
  // by staff with and without an employee record, the disabled one included;
  // "Mekanik" by the employees who do not sign in.
  EXPECT_EQ(names, (std::vector<std::string>{"Owner:1", "Supervisor:1", "Kasir:1", "Karyawan:3", "Mekanik:7",
                                             "Kepala mekanik:1", "Keuangan:1", "Magang:0", "Manajer:1", "Mitra usaha:1",
                                             "Pembaca laporan:1", "Tanpa modul:1"}));
  // Index 4 is Mekanik in the order above; it must carry exactly the same permissions and visible
  // modules as Karyawan at index 3.
  const json& mechanic = body["roles"][4];
  EXPECT_EQ(mechanic["slug"], "mechanic");
  EXPECT_EQ(mechanic["isSystem"], true);
  EXPECT_EQ(mechanic["permissions"], body["roles"][3]["permissions"]);
  EXPECT_EQ(mechanic["visible"], body["roles"][3]["visible"]);
  // Index 5 is the custom Kepala mekanik, whose slug is "custom-" followed by its id.
  EXPECT_EQ(body["roles"][5]["isSystem"], false);
  EXPECT_EQ(body["roles"][5]["slug"], "custom-" + body["roles"][5]["id"].get<std::string>());

  // The catalogue lists every permission key from permission_keys(); the two sampled entries show
  // each key paired with its group.
  ASSERT_EQ(body["catalog"]["permissions"].size(), permission_keys().size());
  EXPECT_EQ(body["catalog"]["permissions"][0], (json{{"key", "organization.view"}, {"group", "organization"}}));
  EXPECT_EQ(body["catalog"]["permissions"][28], (json{{"key", "cash_advance.view_all"}, {"group", "cash_advance"}}));
  EXPECT_EQ(body["catalog"]["modules"][0], (json{{"key", "home"}}));
  EXPECT_EQ(body["catalog"]["modules"].size(), module_keys().size());
}

TEST(Roles, CreateCopiesTheEmployeeTemplateAndNamesAreUniqueInAnyCase) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  // The padded name is expected back trimmed as "Mekanik senior", with no members yet.
  auto res = server.post("/api/roles", {{"name", "  Mekanik senior "}}, owner);
  ASSERT_EQ(res->status, 201) << res->body;
  const json created = json_of(res)["role"];
  EXPECT_EQ(created["name"], "Mekanik senior");
  EXPECT_EQ(created["memberCount"], 0);
  // A new role starts with Karyawan's permissions and visible modules.
  const json employee = role_in_list(server, owner, role_id(server, "Karyawan"));
  EXPECT_EQ(created["permissions"], employee["permissions"]);
  EXPECT_EQ(created["visible"], employee["visible"]);

  struct Case {
    json body;
    int status;
    std::string message;
  };
  // Name clashes ignore case and include built-in names, as "owner" shows; a name must be 2 to 40
  // characters, so 41 is refused; and create does not accept a permissions field.
  const std::vector<Case> cases = {
      {{{"name", "kepala MEKANIK"}}, 409, "Nama peran sudah dipakai."},
      {{{"name", "owner"}}, 409, "Nama peran sudah dipakai."},
      {{{"name", "K"}}, 400, "Nama peran minimal 2 huruf."},
      {{{"name", std::string(41, 'k')}}, 400, "Nama peran maksimal 40 huruf."},
      {{{"name", "Peran"}, {"permissions", json::array()}}, 400, "Kolom permissions tidak dikenal."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    res = server.post("/api/roles", c.body, owner);
    EXPECT_EQ(res->status, c.status) << res->body;
    EXPECT_EQ(json_of(res)["error"]["message"], c.message);
  }
  // Renaming onto another role's name is refused the same way.
  res = server.send("PATCH", "/api/roles/" + created["id"].get<std::string>(), {{"name", "MAGANG"}}, owner);
  EXPECT_EQ(res->status, 409);
}

TEST(Roles, EditingAndResettingChangeWhatHoldersMayDoAtOnce) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string karyawan = server.sign_in("karyawan@wirasta.test");
  const std::string employee = role_id(server, "Karyawan");
  const std::string path = "/api/roles/" + employee;
  const json before = role_in_list(server, owner, employee);

  json permissions = before["permissions"];
  permissions.push_back("report.view");
  // The visible list is sent with a duplicate and out of order; the reply holds each module once,
  // as home then reports.
  auto res = server.send("PATCH", path, {{"permissions", permissions}, {"visible", {"reports", "home", "reports"}}},
                         owner);
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(json_of(res)["role"]["visible"], json({"home", "reports"}));
  // The holder's /api/me shows the new modules and permission without signing in again.
  json me = json_of(server.get("/api/me", karyawan));
  EXPECT_EQ(me["modules"], json({"home", "reports"}));
  EXPECT_TRUE(std::find(me["permissions"].begin(), me["permissions"].end(), "report.view") != me["permissions"].end());

  // Reset brings back the template permissions and modules and keeps the built-in name.
  res = server.post(path + "/reset", json::object(), owner);
  ASSERT_EQ(res->status, 200) << res->body;
  const json reset = json_of(res)["role"];
  EXPECT_EQ(reset["permissions"], before["permissions"]);
  EXPECT_EQ(reset["visible"], before["visible"]);
  EXPECT_EQ(reset["name"], "Karyawan");
  EXPECT_EQ(json_of(server.get("/api/me", karyawan))["modules"], before["visible"]);
  // Both the edit and the reset are logged as role.permissions, which gives a count of 2.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE entity_id = ? AND action = 'role.permissions'",
                          {employee}),
            "2");

  // Built-in names stay; the same name is no rename.
  EXPECT_EQ(server.send("PATCH", path, {{"name", "Pegawai"}}, owner)->status, 400);
  EXPECT_EQ(server.send("PATCH", path, {{"name", "Karyawan"}}, owner)->status, 200);
  struct Case {
    json body;
    std::string message;
  };
  // Each bad body is refused with 400 and a message naming the problem: an unknown permission key,
  // an unknown module, visible that is not a list, and an unknown field.
  for (const Case& c : std::vector<Case>{
           {{{"permissions", {"attendance.clock_in", "attendance.fly"}}}, "Izin tidak dikenal: attendance.fly."},
           {{{"visible", {"home", "garage"}}}, "Menu tidak dikenal: garage."},
           {{{"visible", "home"}}, "Daftar Menu harus berupa daftar kunci."},
           {{{"slug", "admin"}}, "Kolom slug tidak dikenal."},
       }) {
    SCOPED_TRACE(c.body.dump());
    res = server.send("PATCH", path, c.body, owner);
    EXPECT_EQ(res->status, 400);
    EXPECT_EQ(json_of(res)["error"]["message"], c.message);
  }
  // A custom role is renamed, and its reset restores the employee template.
  const std::string head = role_id(server, "Kepala mekanik");
  // A custom role may be renamed and cleared of every permission; the change is logged once as
  // role.update.
  res = server.send("PATCH", "/api/roles/" + head, {{"name", "Kepala bengkel"}, {"permissions", json::array()}}, owner);
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(json_of(res)["role"]["permissions"], json::array());
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE entity_id = ? AND action = 'role.update'", {head}),
            "1");
  // Reset of a custom role keeps its new name and restores the Karyawan permissions.
  res = server.post("/api/roles/" + head + "/reset", json::object(), owner);
  EXPECT_EQ(json_of(res)["role"]["name"], "Kepala bengkel");
  EXPECT_EQ(json_of(res)["role"]["permissions"], before["permissions"]);
}

// The Owner role must keep role.manage, organization.manage and the roles module, since without
// them it could not give rights back.
TEST(Roles, TheOwnerRoleCannotLoseTheRightsThatGiveRightsBack) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string admin = role_id(server, "Owner");
  const std::string path = "/api/roles/" + admin;
  const json full = role_in_list(server, owner, admin);
  // Takes the list by value and removes every copy of the key, so the original stays as it was.
  const auto without = [](json list, const std::string& key) {
    list.erase(std::remove(list.begin(), list.end(), key), list.end());
    return list;
  };
  for (const json& body : {json{{"permissions", without(full["permissions"], "role.manage")}},
                           json{{"permissions", without(full["permissions"], "organization.manage")}},
                           json{{"visible", without(full["visible"], "roles")}}}) {
    SCOPED_TRACE(body.dump());
    auto res = server.send("PATCH", path, body, owner);
    EXPECT_EQ(res->status, 409) << res->body;
    EXPECT_EQ(json_of(res)["error"]["code"], "CONFLICT");
  }
  // After the three 409 refusals the Owner role is exactly as it was.
  EXPECT_EQ(role_in_list(server, owner, admin), full);

  // Anything else may go, and reset brings it back.
  ASSERT_EQ(server.send("PATCH", path, {{"visible", without(full["visible"], "audit")}}, owner)->status, 200);
  json me = json_of(server.get("/api/me", owner));
  EXPECT_EQ(std::count(me["modules"].begin(), me["modules"].end(), "audit"), 0);
  ASSERT_EQ(server.post(path + "/reset", json::object(), owner)->status, 200);
  me = json_of(server.get("/api/me", owner));
  EXPECT_EQ(me["modules"], json(module_keys()));
}

TEST(Roles, OnlyUnheldCustomRolesAreDeleted) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  // A role whose only holder is a disabled account is still held.
  const std::string spare = json_of(server.post("/api/roles", {{"name", "Cadangan"}}, owner))["role"]["id"];
  {
    // Holds the database mutex while running direct SQL; the guard is released at the end of the
    // block, before the next requests.
    std::lock_guard lock(server.app().db().mutex());
    server.app().db().run(
        "UPDATE members SET role_id = ? WHERE user_id = (SELECT id FROM user WHERE email = 'nonaktif@wirasta.test')",
        {spare});
  }
  struct Case {
    std::string role;
    int status;
  };
  // Built-in roles (Mekanik, Owner), a held custom role, and a custom role whose only holder is
  // disabled are each refused with 409 and a message.
  for (const Case& c : std::vector<Case>{{role_id(server, "Mekanik"), 409},
                                         {role_id(server, "Owner"), 409},
                                         {role_id(server, "Kepala mekanik"), 409},
                                         {spare, 409}}) {
    SCOPED_TRACE(c.role);
    auto res = server.send("DELETE", "/api/roles/" + c.role, nullptr, owner);
    EXPECT_EQ(res->status, c.status) << res->body;
    EXPECT_FALSE(json_of(res)["error"]["message"].get<std::string>().empty());
  }
  const std::string unused = role_id(server, "Magang");
  // Magang has no members, so it is deleted (204). Its rows in roles and role_permissions are
  // gone, the last audit entry is role.delete, and a second delete gives 404.
  EXPECT_EQ(server.send("DELETE", "/api/roles/" + unused, nullptr, owner)->status, 204);
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM roles WHERE id = ?", {unused}), "0");
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM role_permissions WHERE role_id = ?", {unused}), "0");
  EXPECT_EQ(server.scalar("SELECT action FROM audit_logs WHERE entity_id = ? ORDER BY created_at DESC LIMIT 1", {unused}), "role.delete");
  EXPECT_EQ(server.send("DELETE", "/api/roles/" + unused, nullptr, owner)->status, 404);
}

}  // namespace
}  // namespace wirasta::testing
