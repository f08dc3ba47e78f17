/*
 * Exercises the audit log endpoints through the test server: the list with its default and
 * explicit date ranges, filters by action and entity, the detail view, access by role and between
 * organizations, and checks on range and page-size parameters. Entries come from ordinary API
 * calls, such as renames and role creations, or are written straight to the database in the
 * server's setup hook. Most tests pin the clock first so that "today" and each entry's local date
 * are predictable.
 */
#include <gtest/gtest.h>

#include <set>

#include "domain/audit/audit_writer.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// Renames the caller's current organization, which leaves one organization.update audit entry. A
// non-200 answer is reported but does not stop the test, and the name is handed back unchanged.
std::string rename_business(TestServer& server, const std::string& token, const std::string& name) {
  auto res = server.send("PATCH", "/api/organizations/current", {{"name", name}}, token);
  EXPECT_EQ(res->status, 200) << res->body;
  return name;
}

// Keeps the order the list returned, so comparisons also check that the newest entry comes first.
std::vector<std::string> actions_of(const json& list) {
  std::vector<std::string> actions;
  for (const json& log : list["logs"]) actions.push_back(log["action"]);
  return actions;
}

// Each business computes "today" in its own timezone. At 16:59 UTC it is still the same day in
// Jakarta (UTC+7) but already the next day in Jayapura (UTC+9), and the default window spans
// fourteen days ending on that local today.
TEST(AuditLogs, DefaultRangeEndsOnTheOrganizationsToday) {
  TestServer server;
  // 23:59 in Jakarta, already 01:59 the next day in Jayapura.
  set_now(server, "2026-03-10T16:59:00.000Z");
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string jayapura_owner = server.sign_in("operator-admin@wirasta.test");
  rename_business(server, owner, "Bengkel Sebelum Tengah Malam");

  json list = json_of(server.get("/api/audit-logs", owner));
  EXPECT_EQ(list["today"], "2026-03-10");
  EXPECT_EQ(list["from"], "2026-02-25");
  EXPECT_EQ(list["to"], "2026-03-10");
  ASSERT_EQ(list["logs"].size(), 1u) << list.dump();
  EXPECT_EQ(list["logs"][0]["localDate"], "2026-03-10");
  // The stored timestamp stays in UTC even though the entry's local date is already the Jakarta
  // one. Only the first sixteen characters are compared, so seconds do not matter.
  EXPECT_EQ(list["logs"][0]["createdAt"].get<std::string>().substr(0, 16), "2026-03-10T16:59");

  const json jayapura = json_of(server.get("/api/audit-logs", jayapura_owner));
  EXPECT_EQ(jayapura["today"], "2026-03-11");
  EXPECT_EQ(jayapura["from"], "2026-02-26");
  // The rename just made belongs to the other business, so it must not appear here even though
  // this range covers the same instant.
  EXPECT_TRUE(jayapura["logs"].empty()) << "another business's entries leaked: " << jayapura.dump();

  // Two minutes later it is the next day in Jakarta too.
  server.app().clock().advance(std::chrono::minutes(2));
  // At 17:01 UTC the new rename lands on the next local day, and the default window moves forward
  // by one day.
  rename_business(server, owner, "Bengkel Sesudah Tengah Malam");
  list = json_of(server.get("/api/audit-logs", owner));
  EXPECT_EQ(list["today"], "2026-03-11");
  EXPECT_EQ(list["from"], "2026-02-26");
  EXPECT_EQ(list["to"], "2026-03-11");
  ASSERT_EQ(list["logs"].size(), 2u);
  EXPECT_EQ(list["logs"][0]["localDate"], "2026-03-11");  // newest first
  EXPECT_EQ(list["logs"][1]["localDate"], "2026-03-10");

  // A range is matched on the entry's local date, not its UTC day.
  list = json_of(server.get("/api/audit-logs?from=2026-03-11&to=2026-03-11", owner));
  // Filtering by that single local day keeps only the entry made at 00:01 Jakarta time, whose UTC
  // timestamp still falls on the previous day.
  ASSERT_EQ(list["logs"].size(), 1u);
  EXPECT_EQ(list["logs"][0]["createdAt"].get<std::string>().substr(0, 16), "2026-03-10T17:01");
  EXPECT_EQ(list["from"], "2026-03-11");
  EXPECT_EQ(list["to"], "2026-03-11");
}

// Two role creations and a rename give three entries, which are checked against an action filter,
// an entity type plus id filter, and an action with no entries, which yields an empty list.
TEST(AuditLogs, FiltersByActionAndEntity) {
  TestServer server;
  set_now(server, "2026-05-04T03:00:00.000Z");
  const std::string owner = server.sign_in("owner@wirasta.test");
  std::vector<std::string> roles;
  for (const char* name : {"Peran Satu", "Peran Dua"}) {
    auto res = server.post("/api/roles", {{"name", name}}, owner);
    ASSERT_EQ(res->status, 201) << res->body;
    roles.push_back(json_of(res)["role"]["id"]);
  }
  rename_business(server, owner, "Bengkel Berganti Nama");

  EXPECT_EQ(actions_of(json_of(server.get("/api/audit-logs", owner))),
            (std::vector<std::string>{"organization.update", "role.create", "role.create"}));
  EXPECT_EQ(actions_of(json_of(server.get("/api/audit-logs?action=role.create", owner))),
            (std::vector<std::string>{"role.create", "role.create"}));
  EXPECT_TRUE(json_of(server.get("/api/audit-logs?action=payroll.lock", owner))["logs"].empty());
  const json one = json_of(server.get("/api/audit-logs?entityType=role&entityId=" + roles[0], owner));
  ASSERT_EQ(one["logs"].size(), 1u);

  const json log = one["logs"][0];
  EXPECT_EQ(log["actorDisplayName"], "Hendra Wijaya");
  EXPECT_EQ(log["actorUserId"], server.scalar("SELECT id FROM user WHERE email = 'owner@wirasta.test'"));
  const json detail = json_of(server.get("/api/audit-logs/" + log["id"].get<std::string>(), owner))["log"];
  EXPECT_EQ(detail["action"], "role.create");
  EXPECT_EQ(detail["entityType"], "role");
  EXPECT_EQ(detail["entityId"], roles[0]);
  EXPECT_EQ(detail["actorDisplayName"], "Hendra Wijaya");
  EXPECT_EQ(detail["createdAt"], log["createdAt"]);
  // A create entry has no earlier state, and this call records no metadata or reason, so those
  // fields come back as JSON null.
  EXPECT_TRUE(detail["before"].is_null());
  EXPECT_EQ(detail["after"]["name"], "Peran Satu");  // JSON, not a text holding JSON
  EXPECT_TRUE(detail["metadata"].is_null());
  EXPECT_TRUE(detail["reason"].is_null());
}

// The owner of another business can list its own entries but gets 404 rather than 403 for this
// business's entry, so the entry's existence is not revealed. The supervisor and karyawan accounts
// are refused both views, and a missing token gives 401.
TEST(AuditLogs, RightsAndOtherOrganizations) {
  TestServer server;
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string other_owner = server.sign_in("operator-admin@wirasta.test");
  const std::string own_entry = server.scalar(
      "SELECT a.id FROM audit_logs a JOIN organizations o ON o.id = a.organization_id"
      " WHERE o.name = 'Bengkel Maju Jaya' AND a.action = 'employee.create' LIMIT 1");
  // The seed must hold an employee.create entry for this business, or the detail checks below
  // would target an empty id.
  ASSERT_FALSE(own_entry.empty());
  struct Caller {
    std::string email;
    int list, detail;
  };
  for (const Caller& c : std::vector<Caller>{{"owner@wirasta.test", 200, 200},
                                             {"operator-admin@wirasta.test", 200, 404},
                                             {"supervisor@wirasta.test", 403, 403},
                                             {"karyawan@wirasta.test", 403, 403},
                                             {"", 401, 401}}) {
    SCOPED_TRACE(c.email);
    const std::string token = c.email.empty() ? "" : server.sign_in(c.email);
    EXPECT_EQ(server.get("/api/audit-logs", token)->status, c.list);
    EXPECT_EQ(server.get("/api/audit-logs/" + own_entry, token)->status, c.detail);
  }
  EXPECT_EQ(server.get("/api/audit-logs/nope", owner)->status, 404);

  // Each business sees only the staff it added.
  auto names = [&](const std::string& token) {
    // Reads up to 200 employee.create entries for the caller, opens each detail and collects the
    // name from its after state, which shows whose staff that caller can see.
    std::set<std::string> seen;
    const json list = json_of(server.get("/api/audit-logs?action=employee.create&limit=200", token));
    for (const json& log : list["logs"]) {
      const json detail = json_of(server.get("/api/audit-logs/" + log["id"].get<std::string>(), token))["log"];
      seen.insert(detail["after"]["name"].get<std::string>());
    }
    return seen;
  };
  EXPECT_EQ(names(other_owner), (std::set<std::string>{"Yohanes Wenda"}));
  const auto bengkel = names(owner);
  EXPECT_TRUE(bengkel.contains("Rudi Hartono") && bengkel.contains("Fajar Nugroho")) << bengkel.size();
  EXPECT_FALSE(bengkel.contains("Yohanes Wenda"));
}

// The setup hook writes 230 entries before the clock is pinned, so they carry the date the test
// runs on. That date is read back from the table to build a range holding them, and 230 exceeds
// the 200-row cap checked below.
TEST(AuditLogs, BadRangesAndLimits) {
  TestServer server(true, [](App& app) {
    // 230 entries today, more than a page can hold.
    const std::string org = app.db()
                                .query_one("SELECT id FROM organizations WHERE name = 'Bengkel Maju Jaya'")
                                ->text(0);
    for (int i = 0; i < 230; ++i) {
      write_audit(app.db(), app.clock(),
                  {org, std::nullopt, "settings.update", "branch", std::to_string(i), std::nullopt, nullptr, nullptr,
                   nullptr});
    }
  });
  set_now(server, "2026-05-04T03:00:00.000Z");
  const std::string owner = server.sign_in("owner@wirasta.test");
  // Each query is refused with the same message: a range needs both ends, in order, as real
  // zero-padded calendar dates, spanning at most 366 days. The last case is one day longer than
  // that.
  for (const std::string query : {"from=2026-05-01", "to=2026-05-01", "from=2026-05-02&to=2026-05-01",
                                  "from=2026-02-30&to=2026-03-02", "from=2026-5-01&to=2026-05-02",
                                  "from=kemarin&to=2026-05-02", "from=2025-05-01&to=2026-05-02"}) {
    SCOPED_TRACE(query);
    auto res = server.get("/api/audit-logs?" + query, owner);
    EXPECT_EQ(res->status, 400);
    EXPECT_EQ(json_of(res)["error"]["message"], "Rentang tanggal tidak valid.");
  }
  EXPECT_EQ(server.get("/api/audit-logs?from=2025-05-02&to=2026-05-02", owner)->status, 200);  // 366 days
  EXPECT_EQ(server.get("/api/audit-logs?from=2026-05-02&to=2026-05-02", owner)->status, 200);

  // The 230 entries carry the real date of the seed; ask for a range holding it.
  const std::string real_today = server.scalar("SELECT MAX(local_date) FROM audit_logs WHERE action = 'settings.update'");
  const std::string range = "?from=" + real_today + "&to=" + real_today + "&action=settings.update";
  struct Limit {
    std::string param;
    std::size_t rows;
  };
  // The page size defaults to 50, a zero limit is raised to 1, and anything above 200 is cut to
  // 200. A non-numeric limit is refused with 400 instead of falling back to the default.
  for (const Limit& l : std::vector<Limit>{{"", 50}, {"&limit=7", 7}, {"&limit=0", 1}, {"&limit=5000", 200}}) {
    SCOPED_TRACE(l.param);
    EXPECT_EQ(json_of(server.get("/api/audit-logs" + range + l.param, owner))["logs"].size(), l.rows);
  }
  EXPECT_EQ(server.get("/api/audit-logs" + range + "&limit=banyak", owner)->status, 400);
}

}  // namespace
}  // namespace wirasta::testing
