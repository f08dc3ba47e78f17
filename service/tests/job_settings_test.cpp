/*
 * Tests the jobs settings and assignee directory endpoints through a TestServer holding the demo
 * data. It checks which persona may read or change the settings and read the directory. It checks
 * that the auto-accept toggle is kept per organization, with one audit entry per real change and
 * strict body checks. It also checks that the directory lists only active staff with their
 * compensation, and only active branches.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

TEST(JobSettings, RightsOfSettingsAndDirectory) {
  TestServer server;
  // owner, supervisor, kasir, karyawan, manajer (settings.manage without the jobs module),
  // tanpa-modul, owner of another organization, no token
  const std::vector<RightsCase> endpoints = {
      {"GET", "/api/jobs/settings", nullptr, {200, 200, 200, 200, 200, 403, 200, 401}},
      {"PATCH", "/api/jobs/settings", {{"autoAcceptOwn", false}}, {204, 403, 403, 403, 204, 403, 204, 401}},
      {"GET", "/api/jobs/assignees", nullptr, {200, 200, 403, 403, 403, 403, 200, 401}},
  };
  // Each status list lines up by position with the persona emails below, and the empty email
  // stands for a call without a token. The manajer column shows that settings.manage alone is
  // enough to save the settings, but not to read the directory.
  expect_rights(server,
                {"owner@wirasta.test", "supervisor@wirasta.test", "kasir@wirasta.test", "karyawan@wirasta.test",
                 "manajer@wirasta.test", "tanpa-modul@wirasta.test", "operator-admin@wirasta.test", ""},
                endpoints);
}

TEST(JobSettings, ToggleIsKeptPerOrganizationAndAudited) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string other = server.sign_in("operator-admin@wirasta.test");
  // Before any change, the owner's organization reads false.
  EXPECT_EQ(json_of(server.get("/api/jobs/settings", owner)), json({{"settings", {{"autoAcceptOwn", false}}}}));

  EXPECT_EQ(server.send("PATCH", "/api/jobs/settings", {{"autoAcceptOwn", true}}, owner)->status, 204);
  EXPECT_EQ(json_of(server.get("/api/jobs/settings", owner))["settings"]["autoAcceptOwn"], true);
  // The other organization's owner still reads false, so the saved value belongs to one
  // organization only.
  EXPECT_EQ(json_of(server.get("/api/jobs/settings", other))["settings"]["autoAcceptOwn"], false);
  // Saving the same value again writes no second entry.
  EXPECT_EQ(server.send("PATCH", "/api/jobs/settings", {{"autoAcceptOwn", true}}, owner)->status, 204);
  // Two saves of true leave exactly one settings.update entry for job_settings, and its after_json
  // holds only the new value.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE action = 'settings.update'"
                          " AND entity_type = 'job_settings'"),
            "1");
  EXPECT_EQ(server.scalar("SELECT after_json FROM audit_logs WHERE entity_type = 'job_settings'"),
            R"({"autoAcceptOwn":true})");

  // Each body is refused: a number or a string where a boolean belongs, a missing key, and an
  // unknown extra key. The read after the loop shows that none of them changed the stored true.
  for (const json& bad : {json{{"autoAcceptOwn", 1}}, json{{"autoAcceptOwn", "true"}}, json::object(),
                          json{{"autoAcceptOwn", true}, {"extra", 1}}}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_EQ(server.send("PATCH", "/api/jobs/settings", bad, owner)->status, 400);
  }
  EXPECT_EQ(json_of(server.get("/api/jobs/settings", owner))["settings"]["autoAcceptOwn"], true);
}

TEST(JobSettings, DirectoryOffersActiveStaffAndActiveBranches) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const json answer = json_of(server.get("/api/jobs/assignees", owner));
  std::set<std::string> names;
  json siti;
  // Every listed employee must be active and count as staff; Siti is kept aside to check the shape
  // of her compensation.
  for (const json& e : answer["employees"]) {
    names.insert(e["displayName"].get<std::string>());
    EXPECT_EQ(e["status"], "active");
    EXPECT_EQ(e["countsAsStaff"], true);
    if (e["displayName"] == "Siti Aminah") siti = e;
  }
  EXPECT_TRUE(names.contains("Dewi Lestari"));
  EXPECT_FALSE(names.contains("Joko Susilo")) << "disabled";
  EXPECT_FALSE(names.contains("Bambang Sutrisno")) << "partner, not staff";
  ASSERT_TRUE(siti.is_object());
  EXPECT_EQ(siti["compensation"]["employeeSharePercent"], 50);
  // Siti has two job rates; the first is named Servis, with a 60 percent employee share and a
  // string id.
  ASSERT_EQ(siti["compensation"]["jobRates"].size(), 2u);
  EXPECT_EQ(siti["compensation"]["jobRates"][0]["name"], "Servis");
  EXPECT_EQ(siti["compensation"]["jobRates"][0]["employeeSharePercent"], 60);
  EXPECT_TRUE(siti["compensation"]["jobRates"][0]["id"].is_string());

  // Only active branches are offered, so the Bandung branch is left out.
  std::set<std::string> branches;
  for (const json& b : answer["branches"]) {
    EXPECT_EQ(b["isActive"], true);
    branches.insert(b["name"].get<std::string>());
  }
  EXPECT_TRUE(branches.contains("Bengkel Maju Jaya Jakarta"));
  EXPECT_FALSE(branches.contains("Bengkel Maju Jaya Bandung"));
}

}  // namespace
}  // namespace wirasta::testing
