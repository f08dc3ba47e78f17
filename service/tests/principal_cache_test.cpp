/*
 * Checks that a cached principal never outlives the data it was built from. Each scope signs in
 * and warms the cache with three successful calls. It then changes the session, account, role
 * permissions, names or clock, mostly by writing straight to the database, and expects the very
 * next request to show the change.
 */
#include <gtest/gtest.h>

#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// Route open only to a member holding attendance.review. It answers 200 with an empty object, so
// its status alone shows whether the permission is still granted.
void add_review_probe(App& app) {
  app.router().add("GET", "/api/probe/review", Access::member().any_of({"attendance.review"}),
                   [](RequestContext& ctx) { ctx.send_json(200, json::object()); });
}

// Each change is made after the caller's principal has been read (and kept)
// by earlier calls; the very next call must see it.
TEST(PrincipalCache, EveryChangeTakesEffectOnTheNextCall) {
  TestServer server(true, add_review_probe);
  // An ASSERT inside this lambda returns only from the lambda, not from the test, so a failed
  // warm-up is reported while the later steps still run.
  const auto warm = [&](const std::string& token, const std::string& path) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(server.get(path, token)->status, 200);
  };
  const auto user_id = [&](const std::string& email) {
    return server.scalar("SELECT id FROM user WHERE email = ?", {email});
  };

  {
    SCOPED_TRACE("sign-out");
    const std::string token = server.sign_in("supervisor@wirasta.test");
    // A second session of the same account, so sign-out can be shown to end only the session whose
    // token made the call.
    const std::string other = server.sign_in("supervisor@wirasta.test");
    warm(token, "/api/me");
    warm(other, "/api/me");
    EXPECT_EQ(server.post("/api/auth/sign-out", json::object(), token)->status, 204);
    EXPECT_EQ(server.get("/api/me", token)->status, 401);
    EXPECT_EQ(server.get("/api/me", other)->status, 200);  // another session of the same account stays
  }
  {
    SCOPED_TRACE("session revoked");
    const std::string token = server.sign_in("kasir@wirasta.test");
    warm(token, "/api/me");
    // The revocation is written to the table directly, not through the API, so only a fresh read
    // of the session can notice it.
    server.scalar("UPDATE session SET revoked_at = '2026-01-01T00:00:00.000Z' WHERE user_id = ?",
                  {user_id("kasir@wirasta.test")});
    EXPECT_EQ(server.get("/api/me", token)->status, 401);
  }
  {
    SCOPED_TRACE("account disabled");
    const std::string token = server.sign_in("karyawan@wirasta.test");
    warm(token, "/api/organizations/current");
    server.scalar("UPDATE user SET disabled = 1 WHERE id = ?", {user_id("karyawan@wirasta.test")});
    // A disabled account is refused with 403 and ACCOUNT_DISABLED on organization routes, while
    // /api/me still answers and reports the flag.
    auto refused = server.get("/api/organizations/current", token);
    EXPECT_EQ(refused->status, 403);
    EXPECT_EQ(json_of(refused)["error"]["code"], "ACCOUNT_DISABLED");
    EXPECT_EQ(json_of(server.get("/api/me", token))["disabled"], true);
  }
  {
    SCOPED_TRACE("permission removed from the role");
    const std::string token = server.sign_in("supervisor@wirasta.test");
    warm(token, "/api/probe/review");
    // Removes the permission from the caller's role rather than from the user, so the change can
    // reach the caller only through the role.
    server.scalar(
        "DELETE FROM role_permissions WHERE permission_key = 'attendance.review' AND role_id ="
        " (SELECT role_id FROM members WHERE user_id = ?)",
        {user_id("supervisor@wirasta.test")});
    EXPECT_EQ(server.get("/api/probe/review", token)->status, 403);
    const json permissions = json_of(server.get("/api/me", token))["permissions"];
    EXPECT_EQ(std::count(permissions.begin(), permissions.end(), "attendance.review"), 0);
  }
  {
    SCOPED_TRACE("a name in the answer of /api/me");
    const std::string token = server.sign_in("owner@wirasta.test");
    warm(token, "/api/me");
    server.scalar("UPDATE user SET display_name = 'Pak Bos' WHERE id = ?", {user_id("owner@wirasta.test")});
    EXPECT_EQ(json_of(server.get("/api/me", token))["profile"]["displayName"], "Pak Bos");
    server.scalar("UPDATE organizations SET name = 'Bengkel Baru' WHERE id ="
                  " (SELECT organization_id FROM members WHERE user_id = ?)",
                  {user_id("owner@wirasta.test")});
    EXPECT_EQ(json_of(server.get("/api/me", token))["memberships"][0]["organization"]["name"], "Bengkel Baru");
  }
  {
    SCOPED_TRACE("session expired");
    const std::string token = server.sign_in("owner@wirasta.test");
    warm(token, "/api/me");
    // Only the test clock moves here, 400 days ahead, and no row changes, so the 401 can come only
    // from a check against the current time.
    server.app().clock().set(server.app().clock().now() + std::chrono::days(400));
    EXPECT_EQ(server.get("/api/me", token)->status, 401);
  }
}

}  // namespace
}  // namespace wirasta::testing
