/*
 * Exercises the organization endpoints and the demo seed through a TestServer that already holds
 * the demo accounts and two demo businesses. The tests cover creating a business, choosing which
 * business is active, validating create input, listing the current organization with its branches,
 * and rerunning the seed. Each test builds its own server, signs in as demo accounts, and checks
 * both the HTTP answers and rows read back through scalar. Absolute counts such as two
 * organizations or the slash-joined table counts depend on that seed.
 */
#include <gtest/gtest.h>

#include <map>

#include "domain/access/catalogue.h"
#include "domain/demo/demo_seed.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

TEST(Organizations, CreatingOneMakesTheCallerItsOwnerAndActive) {
  TestServer server;
  const std::string token = server.sign_in("baru@wirasta.test");
  // The name carries leading and trailing spaces; the expected stored name shows that create trims
  // them, and Asia/Makassar is one of the three accepted zones.
  auto res = server.post("/api/organizations", {{"name", "  Warung Sederhana "}, {"timezone", "Asia/Makassar"}}, token);
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 201) << res->body;
  const json created = json_of(res)["organization"];
  EXPECT_EQ(created["name"], "Warung Sederhana");

  const json me = json_of(server.get("/api/me", token));
  EXPECT_EQ(me["activeOrganizationId"], created["id"]);
  // The creator gets the role with slug admin named Owner, and the next two checks tie that role
  // to the whole catalogue: as many permissions as permission_keys and exactly the module_keys
  // list.
  EXPECT_EQ(me["role"], (json{{"slug", "admin"}, {"name", "Owner"}}));
  EXPECT_EQ(me["memberships"][0]["organization"],
            (json{{"name", "Warung Sederhana"}, {"timezone", "Asia/Makassar"}}));
  EXPECT_EQ(me["permissions"].size(), permission_keys().size());
  EXPECT_EQ(me["modules"], json(module_keys()));

  const json current = json_of(server.get("/api/organizations/current", token));
  EXPECT_EQ(current["id"], created["id"]);
  EXPECT_EQ(current["timezone"], "Asia/Makassar");
  // A new organization has no branches yet, so current answers an empty array rather than null or
  // a missing key.
  EXPECT_EQ(current["branches"], json::array());
  // Every persona has a role ready to be given.
  EXPECT_EQ(server.scalar("SELECT group_concat(slug, ',') FROM (SELECT slug FROM roles WHERE organization_id = ?"
                          " ORDER BY slug)",
                          {created["id"].get<std::string>()}),
            "admin,cashier,employee,mechanic,supervisor");
  // Creating also writes an audit row for the new organization with the action
  // organization.create.
  EXPECT_EQ(server.scalar("SELECT action FROM audit_logs WHERE organization_id = ?", {created["id"].get<std::string>()}),
            "organization.create");
}

TEST(Organizations, ASecondBusinessBecomesTheActiveOneBesideTheFirst) {
  TestServer server;
  const std::string token = server.sign_in("owner@wirasta.test");
  const std::string first = json_of(server.get("/api/me", token))["activeOrganizationId"];
  // The demo owner already belongs to one business; creating a second makes it active, and
  // memberships stay in creation order, first then second.
  auto res = server.post("/api/organizations", {{"name", "Bengkel Maju Jaya 2"}, {"timezone", "Asia/Jayapura"}}, token);
  ASSERT_EQ(res->status, 201);
  const std::string second = json_of(res)["organization"]["id"];

  const json me = json_of(server.get("/api/me", token));
  EXPECT_EQ(me["activeOrganizationId"], second);
  ASSERT_EQ(me["memberships"].size(), 2u);
  EXPECT_EQ(me["memberships"][0]["organizationId"], first);
  EXPECT_EQ(me["memberships"][1]["organizationId"], second);
  EXPECT_EQ(json_of(server.get("/api/organizations/current", token))["name"], "Bengkel Maju Jaya 2");
  // The owner's staff still work in the first business.
  EXPECT_EQ(json_of(server.get("/api/me", server.sign_in("kasir@wirasta.test")))["activeOrganizationId"], first);
}

TEST(Organizations, AStaleActiveChoiceFallsBackToTheOldestMembership) {
  TestServer server;
  const std::string token = server.sign_in("karyawan@wirasta.test");
  const std::string own = json_of(server.get("/api/me", token))["activeOrganizationId"];
  const std::string foreign = server.scalar("SELECT id FROM organizations WHERE name = 'Toko Sumber Rejeki'");
  {
    // The database mutex is held for this direct write so it cannot interleave with the server's
    // own use of the connection; the write points the employee at an organization they are not a
    // member of.
    std::lock_guard lock(server.app().db().mutex());
    server.app().db().run("UPDATE user SET active_organization_id = ? WHERE email = 'karyawan@wirasta.test'",
                          {foreign});
  }
  // The stale choice is ignored and the oldest membership is used, with that membership's employee
  // role, instead of an error or the foreign business.
  const json me = json_of(server.get("/api/me", token));
  EXPECT_EQ(me["activeOrganizationId"], own);
  EXPECT_EQ(me["role"]["slug"], "employee");
  EXPECT_EQ(json_of(server.get("/api/organizations/current", token))["name"], "Bengkel Maju Jaya");
}

TEST(Organizations, CreateRefusesBadInput) {
  TestServer server;
  const std::string token = server.sign_in("baru@wirasta.test");
  struct Case {
    json body;
    std::string message;
  };
  // Each body breaks exactly one rule: " A " is one letter after trimming, Asia/Tokyo is outside
  // the three zones, timezone is missing, and a number is given where text is required.
  const std::vector<Case> cases = {
      {{{"name", " A "}, {"timezone", "Asia/Jakarta"}}, "Nama usaha minimal 2 huruf."},
      {{{"name", "Toko Baru"}, {"timezone", "Asia/Tokyo"}},
       "Zona waktu harus Asia/Jakarta, Asia/Makassar, atau Asia/Jayapura."},
      {{{"name", "Toko Baru"}}, "Kolom timezone wajib diisi."},
      {{{"name", 7}, {"timezone", "Asia/Jakarta"}}, "Kolom name harus berupa teks."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    auto res = server.post("/api/organizations", c.body, token);
    EXPECT_EQ(res->status, 400);
    EXPECT_EQ(json_of(res)["error"]["message"], c.message);
  }
  // Without a token the create is refused with 401 before any input check, and the count then
  // shows that none of the refused requests stored an organization.
  EXPECT_EQ(server.post("/api/organizations", {{"name", "Toko"}, {"timezone", "Asia/Jakarta"}})->status, 401);
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM organizations"), "2");  // the two demo businesses
}

TEST(Organizations, CurrentListsTheBranchesOfTheCallersOrganizationOnly) {
  TestServer server;
  const json demo = json_of(server.get("/api/organizations/current", server.sign_in("supervisor@wirasta.test")));
  EXPECT_EQ(demo["name"], "Bengkel Maju Jaya");
  EXPECT_EQ(demo["timezone"], "Asia/Jakarta");
  // Branches are keyed by name because the demo creates them in one instant, so an order by
  // creation time would tie; an archived branch, isActive false, gets the suffix.
  std::map<std::string, std::string> zones;  // by name; the demo makes them all in one instant
  for (const json& b : demo["branches"]) {
    zones[b["name"]] = b["timezone"].get<std::string>() + (b["isActive"].get<bool>() ? "" : " (diarsipkan)");
  }
  EXPECT_EQ(zones, (std::map<std::string, std::string>{{"Bengkel Maju Jaya Bandung", "Asia/Jakarta (diarsipkan)"},
                                                       {"Bengkel Maju Jaya Jakarta", "Asia/Jakarta"},
                                                       {"Bengkel Maju Jaya Jayapura", "Asia/Jayapura"},
                                                       {"Bengkel Maju Jaya Makassar", "Asia/Makassar"}}));
  for (const json& b : demo["branches"]) EXPECT_TRUE(b["id"].is_string() && b["name"].is_string());

  // The owner of the other demo business sees only its single branch, so the list is scoped to the
  // caller's organization.
  const json other = json_of(server.get("/api/organizations/current", server.sign_in("operator-admin@wirasta.test")));
  EXPECT_EQ(other["name"], "Toko Sumber Rejeki");
  ASSERT_EQ(other["branches"].size(), 1u);

  // A user without any membership and the operator account are both refused with 403 and the code
  // NO_ORGANIZATION.
  for (const std::string email : {"baru@wirasta.test", "operator@wirasta.test"}) {
    auto res = server.get("/api/organizations/current", server.sign_in(email));
    EXPECT_EQ(res->status, 403) << email;
    EXPECT_EQ(json_of(res)["error"]["code"], "NO_ORGANIZATION");
  }
}

TEST(DemoSeed, RunningAgainChangesNothingButThePassword) {
  TestServer server;
  // Eight table counts are joined into one slash-separated string, so a single comparison catches
  // a change in any table.
  const std::string counts_sql =
      "SELECT (SELECT COUNT(*) FROM user) || '/' || (SELECT COUNT(*) FROM organizations) || '/' ||"
      " (SELECT COUNT(*) FROM members) || '/' || (SELECT COUNT(*) FROM employees) || '/' ||"
      " (SELECT COUNT(*) FROM branches) || '/' || (SELECT COUNT(*) FROM roles) || '/' ||"
      " (SELECT COUNT(*) FROM cash_advances) || '/' || (SELECT COUNT(*) FROM cash_advance_ledger)";
  const std::string before = server.scalar(counts_sql);
  {
    std::lock_guard lock(server.app().db().mutex());
    // Rerunning the seed with another password must add no row.
    seed_demo(server.app().db(), server.app().clock(), PasswordHasher::fastest(), "kata-sandi-lain", false);
  }
  EXPECT_EQ(server.scalar(counts_sql), before);
  // The absolute counts pin the demo's size, so the rerun check cannot pass on a seed that made
  // nothing.
  EXPECT_EQ(before, "14/2/12/17/5/17/10/14");  // one payroll deduction of the paid demo month

  // A demo database seeded before the manager, the extra branches and the
  // custom roles existed gets them on the next run, once.
  {
    std::lock_guard lock(server.app().db().mutex());
    Database& db = server.app().db();
    // Removing the manager and head-mechanic employees and memberships, three custom roles and two
    // branches imitates an older demo database; their user rows stay.
    db.exec(
        "DELETE FROM employees WHERE user_id IN (SELECT id FROM user WHERE email IN"
        " ('manajer@wirasta.test', 'kepala-mekanik@wirasta.test'));"
        "DELETE FROM members WHERE user_id IN (SELECT id FROM user WHERE email IN"
        " ('manajer@wirasta.test', 'kepala-mekanik@wirasta.test'));"
        "DELETE FROM roles WHERE name IN ('Kepala mekanik', 'Magang', 'Manajer');"
        "DELETE FROM branches WHERE name IN ('Bengkel Maju Jaya Jayapura', 'Bengkel Maju Jaya Bandung');");
    seed_demo(db, server.app().clock(), PasswordHasher::fastest(), "kata-sandi-lain", false);
  }
  // The rerun restores exactly what was removed, so every count equals the first reading again,
  // and the restored manager can sign in with the new password.
  EXPECT_EQ(server.scalar(counts_sql), before);
  const std::string manager = server.sign_in("manajer@wirasta.test", "kata-sandi-lain");
  EXPECT_EQ(json_of(server.get("/api/me", manager))["role"]["name"], "Manajer");
  // The owner signs in with the new password, and the old demo password is now refused with 401.
  server.sign_in("owner@wirasta.test", "kata-sandi-lain");
  EXPECT_EQ(server.post("/api/auth/sign-in/email", {{"email", "owner@wirasta.test"}, {"password", kDemoPassword}})
                ->status,
            401);
}

}  // namespace
}  // namespace wirasta::testing
