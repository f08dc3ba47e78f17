/*
 * Checks the /api/me payload that tells a signed-in client who the user is, which organization and
 * role apply, and which modules and permissions it has. One test checks field types for an
 * ordinary employee. A table test checks each demo account's flags, role, modules and chosen
 * permissions. A last test checks that a platform owner who also administers an organization
 * receives as many permissions as the catalogue defines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "domain/access/catalogue.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// Linear search of a JSON array for a string; each element is compared to the string with
// nlohmann's equality.
bool contains(const json& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Checks field types, then that the employee's branch exists in the current organization with its
// own timezone.
TEST(Me, HasEveryFieldWithItsType) {
  TestServer server;
  const json me = json_of(server.get("/api/me", server.sign_in("karyawan@wirasta.test")));
  EXPECT_TRUE(me["user"]["name"].is_string());
  EXPECT_TRUE(me["user"]["email"].is_string());
  EXPECT_TRUE(me["profile"]["displayName"].is_string());
  EXPECT_TRUE(me["profile"]["hasAvatar"].is_boolean());
  EXPECT_TRUE(me["disabled"].is_boolean());
  EXPECT_TRUE(me["platformOwner"].is_boolean());
  // Asserted because the membership check below compares against this id.
  ASSERT_TRUE(me["activeOrganizationId"].is_string());
  ASSERT_EQ(me["memberships"].size(), 1u);
  const json& m = me["memberships"][0];
  EXPECT_EQ(m["organizationId"], me["activeOrganizationId"]);
  EXPECT_EQ(m["roleName"], "Karyawan");
  EXPECT_EQ(m["organization"], (json{{"name", "Bengkel Maju Jaya"}, {"timezone", "Asia/Jakarta"}}));
  EXPECT_EQ(me["role"], (json{{"slug", "employee"}, {"name", "Karyawan"}}));
  EXPECT_TRUE(me["permissions"].is_array());
  EXPECT_TRUE(me["modules"].is_array());
  const json& e = me["employee"];
  EXPECT_TRUE(e["id"].is_string());
  EXPECT_TRUE(e["branchId"].is_string());
  EXPECT_EQ(e["status"], "active");
  // attendanceRequired is compared with the number 1, not a boolean.
  EXPECT_EQ(e["attendanceRequired"], 1);
  // The employee works at the Makassar branch of the current organization.
  const json org = json_of(server.get("/api/organizations/current", server.sign_in("karyawan@wirasta.test")));
  // Finds the employee's branch among the organization's branches; its timezone differs from the
  // organization's own.
  const auto branch = std::find_if(org["branches"].begin(), org["branches"].end(),
                                   [&](const json& b) { return b["id"] == e["branchId"]; });
  ASSERT_NE(branch, org["branches"].end());
  EXPECT_EQ((*branch)["timezone"], "Asia/Makassar");
}

// What each demo account's `me` must say so that the client lands it right.
TEST(Me, EachDemoSituation) {
  TestServer server;
  // modules is compared exactly, order included, while holds and lacks are only spot checks of
  // single permissions.
  struct Case {
    std::string email;
    bool disabled;
    bool platform_owner;
    bool has_organization;
    std::string role_slug;  // "" for none
    std::vector<std::string> modules;
    std::vector<std::string> holds;
    std::vector<std::string> lacks;
    bool has_employee;
  };
  // The owner's expected modules are all keys from the access catalogue.
  const std::vector<std::string> everything = module_keys();
  const std::vector<Case> cases = {
      {"owner@wirasta.test", false, false, true, "admin", everything,
       {"organization.manage", "role.manage", "settings.manage", "attendance.review", "transaction.create"}, {}, false},
      {"supervisor@wirasta.test", false, false, true, "supervisor",
       {"home", "attendance", "attendance_review", "employees", "jobs", "cash_advance", "payroll", "profile"},
       {"attendance.review", "attendance.view_all", "employee.view_all"}, {"organization.manage"}, true},
      {"kasir@wirasta.test", false, false, true, "cashier",
       {"home", "attendance", "jobs", "cash_advance", "payroll", "transactions", "profile"},
       {"transaction.create", "job.view_all", "job.accept"},
       {"organization.manage", "attendance.review"}, true},
      {"karyawan@wirasta.test", false, false, true, "employee",
       {"home", "attendance", "jobs", "cash_advance", "payroll", "profile"},
       {"attendance.clock_in", "attendance.view_own", "cash_advance.request", "payroll.view_own", "job.create_own"},
       {"organization.manage", "attendance.review", "transaction.create", "payroll.view_all"}, true},
      // A disabled account may do nothing, so it is granted nothing.
      {"nonaktif@wirasta.test", true, false, true, "employee", {}, {}, {"attendance.clock_in"}, true},
      {"baru@wirasta.test", false, false, false, "", {}, {}, {}, false},
      {"operator@wirasta.test", false, true, false, "", {}, {}, {}, false},
      {"tanpa-modul@wirasta.test", false, false, true, "custom-", {}, {}, {"attendance.clock_in"}, true},
      {"operator-admin@wirasta.test", false, true, true, "admin", everything, {"role.manage", "organization.manage"},
       {}, false},
      {"tanpa-karyawan@wirasta.test", false, false, true, "employee",
       {"home", "attendance", "jobs", "cash_advance", "payroll", "profile"}, {"attendance.clock_in"}, {}, false},
      {"manajer@wirasta.test", false, false, true, "custom-", {"employees", "roles", "branches"},
       {"settings.manage", "branch.view", "employee.view_all"},
       {"branch.update", "branch.create", "branch.archive", "organization.manage", "role.manage"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email);
    auto res = server.get("/api/me", server.sign_in(c.email));
    ASSERT_EQ(res->status, 200);
    const json me = json_of(res);
    EXPECT_EQ(me["user"]["email"], c.email);
    EXPECT_EQ(me["disabled"], c.disabled);
    EXPECT_EQ(me["platformOwner"], c.platform_owner);
    EXPECT_EQ(me["activeOrganizationId"].is_string(), c.has_organization);
    EXPECT_EQ(me["memberships"].size(), c.has_organization ? 1u : 0u);
    // An empty slug expects a null role, and the marker custom- accepts any slug that starts with
    // that prefix.
    if (c.role_slug.empty()) {
      EXPECT_TRUE(me["role"].is_null());
    } else if (c.role_slug == "custom-") {
      // rfind with position 0 only matches at the start, so a result of 0 means the slug begins
      // with custom-.
      EXPECT_EQ(me["role"]["slug"].get<std::string>().rfind("custom-", 0), 0u) << me["role"];
    } else {
      EXPECT_EQ(me["role"]["slug"], c.role_slug);
    }
    // The modules array must equal the expected list exactly, including its order.
    EXPECT_EQ(me["modules"], json(c.modules));
    for (const auto& p : c.holds) EXPECT_TRUE(contains(me["permissions"], p)) << p;
    for (const auto& p : c.lacks) EXPECT_FALSE(contains(me["permissions"], p)) << p;
    EXPECT_EQ(me["employee"].is_object(), c.has_employee);
  }
}

TEST(Me, OperatorAdminWorksInItsOwnOrganization) {
  TestServer server;
  const json me = json_of(server.get("/api/me", server.sign_in("operator-admin@wirasta.test")));
  EXPECT_EQ(me["memberships"][0]["organization"],
            (json{{"name", "Toko Sumber Rejeki"}, {"timezone", "Asia/Jayapura"}}));
  // The platform owner, acting as an admin in its own organization, gets exactly as many
  // permissions as the catalogue defines.
  EXPECT_EQ(me["permissions"].size(), permission_keys().size());
}

}  // namespace
}  // namespace wirasta::testing
