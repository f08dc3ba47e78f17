/*
 * Tests that routed endpoints refuse or admit callers according to the access rule and record
 * scope declared with each route, and that the router picks routes and rejects registrations it
 * cannot check. The first test registers a probe route through the TestServer callback, signs in
 * seeded accounts and compares each response's status and error code with a table. The router
 * tests build a bare Router, with no server, and look only at what match returns or at what add
 * throws.
 */
#include <gtest/gtest.h>

#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// An endpoint shaped like the ones feature areas add: module, a permission
// for everyone's records, another for one's own, and the record in the path.
void add_employee_probe(App& app) {
  // The probe needs the attendance module plus employee.view_all for any record, or
  // attendance.view_own for the caller's own record. The record scope names the employees table
  // for the path's id; the last router test shows an or_own rule without a scope is refused.
  app.router().add(
      "GET", "/api/probe/employees/{id}",
      Access::member().module("attendance").any_of({"employee.view_all"}).or_own("attendance.view_own"),
      [](RequestContext& ctx) { ctx.send_json(200, {{"id", ctx.param("id")}}); },
      RecordScope{"employees", "id", "id"});
}

TEST(Rights, OneTableDecidesEveryRefusal) {
  // The callback is how the probe route gets into the app before any request is sent.
  TestServer server(true, add_employee_probe);
  const auto employee_of = [&](const std::string& email) {
    // Maps a login email to the employee row linked to that user; scalar returns the first column
    // as a string.
    return server.scalar("SELECT e.id FROM employees e JOIN user u ON u.id = e.user_id WHERE u.email = ?", {email});
  };
  const std::string karyawan = employee_of("karyawan@wirasta.test");
  const std::string kasir = employee_of("kasir@wirasta.test");
  const std::string other_org = server.scalar("SELECT id FROM employees WHERE name = 'Yohanes Wenda'");

  struct Case {
    std::string caller;  // "" for no token
    std::string employee_id;
    int status;
    std::string code;
  };
  // Each row is one caller and record pair, covering each refusal the table promises: no token,
  // disabled account, no organization, no module, a missing permission, own-only with no own
  // record, a foreign or unknown record, and success.
  const std::vector<Case> cases = {
      {"owner@wirasta.test", karyawan, 200, ""},
      {"supervisor@wirasta.test", kasir, 200, ""},
      {"karyawan@wirasta.test", karyawan, 200, ""},  // own record
      {"karyawan@wirasta.test", kasir, 403, "FORBIDDEN"},
      {"tanpa-karyawan@wirasta.test", karyawan, 403, "FORBIDDEN"},  // own-only permission, no own record
      {"tanpa-modul@wirasta.test", karyawan, 403, "FORBIDDEN"},
      {"owner@wirasta.test", other_org, 404, "NOT_FOUND"},  // another organization's record
      {"operator-admin@wirasta.test", karyawan, 404, "NOT_FOUND"},
      {"owner@wirasta.test", "tidak-ada", 404, "NOT_FOUND"},
      {"baru@wirasta.test", karyawan, 403, "NO_ORGANIZATION"},
      {"nonaktif@wirasta.test", employee_of("nonaktif@wirasta.test"), 403, "ACCOUNT_DISABLED"},
      {"", karyawan, 401, "UNAUTHORIZED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller + " -> " + c.employee_id);
    // An empty caller sends the request with no token, which must give 401.
    const std::string token = c.caller.empty() ? "" : server.sign_in(c.caller);
    auto res = server.get("/api/probe/employees/" + c.employee_id, token);
    // Stops this case if no response came back at all, so the status and body checks below never
    // read an empty result.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << res->body;
    if (c.status != 200) {
      // Every refusal must carry both a machine code and a non-empty human message.
      const json error = json_of(res)["error"];
      EXPECT_EQ(error["code"], c.code);
      EXPECT_FALSE(error["message"].get<std::string>().empty());
    }
  }
  // A disabled account may still read itself and sign out.
  const std::string disabled = server.sign_in("nonaktif@wirasta.test");
  // A disabled account may still read /api/me (200) and sign out (204), but it is refused (403)
  // when it tries to create an organization.
  EXPECT_EQ(server.get("/api/me", disabled)->status, 200);
  EXPECT_EQ(server.post("/api/organizations", {{"name", "Usaha Baru"}, {"timezone", "Asia/Jakarta"}}, disabled)->status,
            403);
  EXPECT_EQ(server.post("/api/auth/sign-out", json::object(), disabled)->status, 204);
  // The 404 for another organization's record reads exactly like a missing one.
  EXPECT_EQ(server.get("/api/probe/employees/" + other_org, server.sign_in("owner@wirasta.test"))->body,
            server.get("/api/probe/employees/tidak-ada", server.sign_in("owner@wirasta.test"))->body);
}

// The router must prefer a literal segment over a parameter however the routes were added, and
// path_known tells a known path with the wrong method (405) from an unknown path (404).
TEST(Router, LiteralSegmentsWinOverParametersWhateverTheOrder) {
  Router router;
  const auto none = [](RequestContext&) {};
  router.add("GET", "/api/jobs/{id}", Access::anyone(), none);
  router.add("GET", "/api/jobs/settings", Access::anyone(), none);
  router.add("GET", "/api/jobs/{id}/receipt", Access::anyone(), none);
  router.add("POST", "/api/jobs/{id}/accept", Access::anyone(), none);
  router.add("GET", "/api/x/{a}/y", Access::anyone(), none);
  router.add("GET", "/api/x/z/{b}", Access::anyone(), none);

  struct Case {
    std::string method, path, pattern;
    PathParams params;
    bool path_known;
  };
  const std::vector<Case> cases = {
      {"GET", "/api/jobs/settings", "/api/jobs/settings", {}, true},
      {"GET", "/api/jobs/j1", "/api/jobs/{id}", {{"id", "j1"}}, true},
      {"GET", "/api/jobs/j1/receipt", "/api/jobs/{id}/receipt", {{"id", "j1"}}, true},
      {"POST", "/api/jobs/j1/accept", "/api/jobs/{id}/accept", {{"id", "j1"}}, true},
      {"GET", "/api/x/z/y", "/api/x/z/{b}", {{"b", "y"}}, true},  // the earlier literal decides
      {"DELETE", "/api/jobs/j1", "", {}, true},                   // known path, other method: 405
      {"GET", "/api/jobs/j1/accept", "", {}, true},
      {"GET", "/api/jobs/", "", {}, false},  // an empty segment is no id
      {"GET", "/api/jobs", "", {}, false},
      {"GET", "/api/jobs/j1/receipt/x", "", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method + " " + c.path);
    // match gives a route pointer (null when none fits), the extracted parameters and path_known.
    const auto m = router.match(c.method, c.path);
    EXPECT_EQ(m.route ? m.route->pattern : "", c.pattern);
    EXPECT_EQ(m.params, c.params);
    EXPECT_EQ(m.path_known, c.path_known);
  }
}

// A route differing only in its parameter name is a duplicate, an or_own rule needs a record
// scope, and a scope with an empty last field is refused; the same path with another method is
// allowed.
TEST(Router, RefusesRoutesThatCannotBeCheckedOrAreRegisteredTwice) {
  Router router;
  const auto none = [](RequestContext&) {};
  router.add("GET", "/api/items/{id}", Access::member(), none);
  EXPECT_THROW(router.add("GET", "/api/items/{other}", Access::member(), none), std::logic_error);
  EXPECT_THROW(router.add("GET", "/api/own/{id}", Access::member().or_own("a.view_own"), none), std::logic_error);
  EXPECT_THROW(router.add("GET", "/api/rec/{id}", Access::member(), none, RecordScope{"employees", "employeeId", ""}),
               std::logic_error);
  EXPECT_NO_THROW(router.add("POST", "/api/items/{id}", Access::member(), none));
}

}  // namespace
}  // namespace wirasta::testing
