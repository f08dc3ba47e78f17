/*
 * Drives the authentication endpoints end to end: sign-up, sign-in with its per-address failure
 * limit, bearer tokens with their revocation and expiry, how sessions and tokens are stored, and
 * password-reset requests. Tokens are returned only in the set-auth-token response header. Tests
 * move the app clock forward to cross rate-limit windows and the session lifetime instead of
 * waiting.
 */
#include <gtest/gtest.h>

#include "domain/auth/secrets.h"
#include "domain/clock.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// Checks an error answer in one call: HTTP status, machine-readable code and a non-empty message.
// ASSERT_TRUE only leaves this helper, so the caller keeps running after a missing response.
void expect_error(const httplib::Result& res, int status, const std::string& code) {
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, status) << res->body;
  const json body = json_of(res);
  EXPECT_EQ(body["error"]["code"], code) << res->body;
  EXPECT_TRUE(body["error"]["message"].is_string() && !body["error"]["message"].get<std::string>().empty());
}

TEST(SignUp, CreatesTheAccountAndSignsItIn) {
  TestServer server;
  // Name and email are trimmed, and the email is lowercased before saving, as the /api/me checks
  // show.
  auto res = server.post("/api/auth/sign-up/email",
                         {{"name", "  Sari Dewi "}, {"email", " Sari@Contoh.ID "}, {"password", "rahasia123"}});
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  const std::string token = res->get_header_value("set-auth-token");
  ASSERT_FALSE(token.empty());

  const json me = json_of(server.get("/api/me", token));
  EXPECT_EQ(me["user"]["name"], "Sari Dewi");
  EXPECT_EQ(me["user"]["email"], "sari@contoh.id");
  EXPECT_EQ(me["profile"]["displayName"], "Sari Dewi");
  // A fresh account has no organization, memberships or role yet.
  EXPECT_TRUE(me["activeOrganizationId"].is_null());
  EXPECT_EQ(me["memberships"], json::array());
  EXPECT_TRUE(me["role"].is_null());

  // The new account signs in with the address in any case.
  server.sign_in("SARI@contoh.id", "rahasia123");
}

TEST(SignUp, RefusesWithTheCodesTheClientReads) {
  TestServer server;
  struct Case {
    json body;
    int status;
    std::string code;
  };
  // Each row pairs a body with the status and code the client reads. An existing address in
  // another case counts as taken (422), and passwords must be 8 to 128 characters long. A name
  // that trims to one character fails, and a missing or non-string password is a generic
  // validation error.
  const std::vector<Case> cases = {
      {{{"name", "Pemilik"}, {"email", "Owner@Wirasta.test"}, {"password", "rahasia123"}}, 422, "USER_ALREADY_EXISTS"},
      {{{"name", "Pemilik"}, {"email", "bukan-email"}, {"password", "rahasia123"}}, 400, "INVALID_EMAIL"},
      {{{"name", "Pemilik"}, {"email", "a@b"}, {"password", "rahasia123"}}, 400, "INVALID_EMAIL"},
      {{{"name", "Pemilik"}, {"email", "baru1@contoh.id"}, {"password", "1234567"}}, 400, "PASSWORD_TOO_SHORT"},
      {{{"name", "Pemilik"}, {"email", "baru2@contoh.id"}, {"password", std::string(129, 'x')}}, 400,
       "PASSWORD_TOO_LONG"},
      {{{"name", " A "}, {"email", "baru3@contoh.id"}, {"password", "rahasia123"}}, 400, "VALIDATION_ERROR"},
      {{{"name", "Pemilik"}, {"email", "baru4@contoh.id"}}, 400, "VALIDATION_ERROR"},
      {{{"name", "Pemilik"}, {"email", "baru5@contoh.id"}, {"password", 12345678}}, 400, "VALIDATION_ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    auto res = server.post("/api/auth/sign-up/email", c.body);
    expect_error(res, c.status, c.code);
    EXPECT_EQ(res->get_header_value("set-auth-token"), "");
  }
  // In LIKE the underscore matches one character, so this counts the five new addresses above; no
  // refused request may have created any of them.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM user WHERE email LIKE 'baru_@contoh.id'"), "0");
  // Eight characters that are not ASCII are eight characters, not sixteen bytes.
  auto accepted = server.post("/api/auth/sign-up/email",
                              {{"name", "Pemilik"}, {"email", "utf@contoh.id"}, {"password", "ééééééé"}});
  // Seven two-byte characters are refused as too short, so length is counted in characters rather
  // than bytes.
  expect_error(accepted, 400, "PASSWORD_TOO_SHORT");
}

TEST(SignIn, DeliversATokenOnlyForTheRightPassword) {
  TestServer server;
  // The address is matched after trimming and ignoring case.
  auto ok = server.post("/api/auth/sign-in/email", {{"email", " OWNER@wirasta.test "}, {"password", kDemoPassword}});
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  EXPECT_FALSE(ok->get_header_value("set-auth-token").empty());
  // The token travels only in the header.
  EXPECT_EQ(ok->body.find(ok->get_header_value("set-auth-token")), std::string::npos);

  // A wrong password and an unknown address get the same code and message, so the answer does not
  // reveal which part was wrong.
  for (const json& body : {json{{"email", "owner@wirasta.test"}, {"password", "salah-sekali"}},
                           json{{"email", "tidak-ada@wirasta.test"}, {"password", kDemoPassword}}}) {
    auto res = server.post("/api/auth/sign-in/email", body);
    expect_error(res, 401, "INVALID_EMAIL_OR_PASSWORD");
    EXPECT_EQ(json_of(res)["error"]["message"], "Email atau kata sandi salah.");
    EXPECT_EQ(res->get_header_value("set-auth-token"), "");
  }
}

// Failures are counted per address. kSignInFailuresAllowed minus one failures followed by a
// success reset the count. Then kSignInFailuresAllowed failures in a row lock the address, so even
// the right password, given in another case, gets 429.
TEST(SignIn, IsRateLimitedPerAddressAfterRepeatedFailures) {
  TestServer server;
  const auto attempt = [&](const std::string& email, const std::string& password) {
    return server.post("/api/auth/sign-in/email", {{"email", email}, {"password", password}});
  };
  const auto fail = [&](int times) {
    for (int i = 0; i < times; ++i) {
      expect_error(attempt("kasir@wirasta.test", "salah-salah"), 401, "INVALID_EMAIL_OR_PASSWORD");
    }
  };
  // A success in between starts the count again.
  fail(kSignInFailuresAllowed - 1);
  server.sign_in("kasir@wirasta.test");
  fail(kSignInFailuresAllowed);

  auto limited = attempt("KASIR@wirasta.test", kDemoPassword);
  expect_error(limited, 429, "RATE_LIMITED");
  EXPECT_EQ(limited->get_header_value("set-auth-token"), "");
  // Other addresses are not affected.
  server.sign_in("karyawan@wirasta.test");

  // One minute before the window ends the lock still holds. Two minutes later the window has
  // passed and sign-in works again.
  server.app().clock().advance(kSignInWindow - std::chrono::minutes(1));
  expect_error(attempt("kasir@wirasta.test", kDemoPassword), 429, "RATE_LIMITED");
  server.app().clock().advance(std::chrono::minutes(2));
  server.sign_in("kasir@wirasta.test");
}

// No token, an unknown token and a token sent under the Basic scheme all give 401. Sign-out ends
// only the token it was sent with and cannot be repeated.
TEST(Tokens, UnknownRevokedAndExpiredTokensAre401) {
  TestServer server;
  const std::string first = server.sign_in("karyawan@wirasta.test");
  const std::string second = server.sign_in("karyawan@wirasta.test");

  expect_error(server.get("/api/me"), 401, "UNAUTHORIZED");
  expect_error(server.get("/api/me", "bukan-token"), 401, "UNAUTHORIZED");
  auto wrong_scheme = server.client().Get("/api/me", {{"Authorization", "Basic " + first}});
  expect_error(wrong_scheme, 401, "UNAUTHORIZED");

  auto out = server.post("/api/auth/sign-out", json::object(), first);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->status, 204);
  expect_error(server.get("/api/me", first), 401, "UNAUTHORIZED");
  expect_error(server.post("/api/auth/sign-out", json::object(), first), 401, "UNAUTHORIZED");
  // Signing out ends that session only.
  EXPECT_EQ(server.get("/api/me", second)->status, 200);

  // A session still works 29 days after sign-in but not after 31, so the use at day 29 does not
  // keep it alive two more days.
  server.app().clock().advance(std::chrono::days(29));
  EXPECT_EQ(server.get("/api/me", second)->status, 200);
  server.app().clock().advance(std::chrono::days(2));
  expect_error(server.get("/api/me", second), 401, "UNAUTHORIZED");
}

// Only a digest of the token is stored. The session row found by that digest carries the client's
// User-Agent and address.
TEST(Tokens, AreStoredOnlyAsDigestsWithTheSessionRecord) {
  TestServer server;
  auto res = server.client().Post("/api/auth/sign-in/email", {{"User-Agent", "WiraTest/1.0"}},
                                  json{{"email", "owner@wirasta.test"}, {"password", kDemoPassword}}.dump(),
                                  "application/json");
  const std::string token = res->get_header_value("set-auth-token");
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM session WHERE token_hash = ?", {token}), "0");
  EXPECT_EQ(server.scalar("SELECT user_agent FROM session WHERE token_hash = ?", {token_digest(token)}),
            "WiraTest/1.0");
  EXPECT_EQ(server.scalar("SELECT ip_address FROM session WHERE token_hash = ?", {token_digest(token)}), "127.0.0.1");
  // rfind starting at position 0 can only match at the start, so this checks that the stored hash
  // begins with the argon2id prefix.
  EXPECT_NE(server.scalar("SELECT password_hash FROM user WHERE email = 'owner@wirasta.test'").rfind("$argon2id$", 0),
            std::string::npos);
}

TEST(Sessions, RecordWhenTheyWereLastUsed) {
  TestServer server;
  server.app().clock().set(*parse_instant("2026-05-04T01:00:00.000Z"));
  const std::string token = server.sign_in("supervisor@wirasta.test");
  const auto last_active = [&] {
    return server.scalar("SELECT last_active_at FROM session WHERE token_hash = ?", {token_digest(token)});
  };
  const std::string signed_in_at = last_active();
  EXPECT_EQ(signed_in_at.substr(0, 16), "2026-05-04T01:00");
  server.app().clock().advance(std::chrono::seconds(30));
  server.get("/api/me", token);
  EXPECT_EQ(last_active(), signed_in_at);  // reads within a minute write nothing
  // After five minutes a read does move last_active_at to the current minute, while created_at
  // keeps the sign-in time.
  server.app().clock().advance(std::chrono::minutes(5));
  server.get("/api/me", token);
  EXPECT_EQ(last_active().substr(0, 16), "2026-05-04T01:05");
  EXPECT_EQ(server.scalar("SELECT created_at FROM session WHERE token_hash = ?", {token_digest(token)}), signed_in_at);
}

// Known and unknown addresses both get 200, but only the known one gets an outbox mail, and the
// table stores the digest of the token in its link.
TEST(PasswordReset, RecordsALinkForKnownAddressesAndAnswersAllTheSame) {
  TestServer server;
  for (const std::string email : {"owner@wirasta.test", "tidak-ada@wirasta.test"}) {
    auto res = server.post("/api/auth/request-password-reset", {{"email", email}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << email;
  }
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM mail_outbox"), "1");
  const std::string mail = server.scalar("SELECT body FROM mail_outbox WHERE recipient = 'owner@wirasta.test'");
  const auto at = mail.find("token=");
  ASSERT_NE(at, std::string::npos);
  // The token is everything after "token=", which is six characters long, up to the end of the
  // body.
  const std::string token = mail.substr(at + 6);
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM password_resets WHERE token_hash = ?", {token_digest(token)}), "1");

  expect_error(server.post("/api/auth/request-password-reset", {{"email", "bukan email"}}), 400, "INVALID_EMAIL");
  // Counting the first request above, this brings the address to kResetRequestsAllowed requests,
  // so the next one gets 429.
  for (int i = 1; i < kResetRequestsAllowed; ++i) {
    EXPECT_EQ(server.post("/api/auth/request-password-reset", {{"email", "owner@wirasta.test"}})->status, 200);
  }
  expect_error(server.post("/api/auth/request-password-reset", {{"email", "owner@wirasta.test"}}), 429,
               "RATE_LIMITED");
}

}  // namespace
}  // namespace wirasta::testing
