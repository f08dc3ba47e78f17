/*
 * Builds a TestServer: an App over an in-memory database, optionally seeded with the demo data and
 * adjusted by a caller's setup callback, served by an HttpServer on a free loopback port from its
 * own thread, and stopped and joined on destruction. Each request goes through a fresh httplib
 * client; get, post and send attach a bearer token only when one is given, and sign_in and
 * expect_rights build on them. scalar reads the database directly under its mutex, json_of and
 * message_of read answers, and set_now moves the App's clock.
 */
#include "tests/test_server.h"

#include <gtest/gtest.h>

#include <mutex>

#include "domain/demo/demo_seed.h"

namespace wirasta::testing {

TestServer::TestServer(bool seed_demo, const std::function<void(App&)>& setup) {
  std::vector<const char*> argv = {"wirasta-service", "--db", ":memory:"};
  auto command_line = parse_command_line(static_cast<int>(argv.size()), argv.data(), [](const char*) { return nullptr; });
  app_ = std::make_unique<App>(command_line.settings, PasswordHasher::fastest());
  // The database mutex is held for the whole seed, as scalar does for each query.
  if (seed_demo) {
    // The demo without its year of history: quicker, and the same whatever day the tests run.
    std::lock_guard lock(app_->db().mutex());
    wirasta::seed_demo(app_->db(), app_->clock(), PasswordHasher::fastest(), kDemoPassword, false);
  }
  // setup runs after seeding and before the server thread starts, so it sees the demo rows and no
  // request can race it.
  if (setup) setup(*app_);
  server_ = std::make_unique<HttpServer>(*app_);
  port_ = server_->bind("127.0.0.1", 0);
  thread_ = std::thread([this] { server_->run(); });
}

TestServer::~TestServer() {
  server_->stop();
  thread_.join();
}

httplib::Client TestServer::client() const {
  httplib::Client c("127.0.0.1", port_);
  // Connecting gives up after 5 s and reading after 10 s, so a stuck server fails a test instead
  // of hanging it.
  c.set_connection_timeout(5);
  c.set_read_timeout(10);
  return c;
}

namespace {

httplib::Headers auth_headers(const std::string& token) {
  httplib::Headers headers;
  // An empty token adds no Authorization header at all, so "" stands for an anonymous caller.
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  return headers;
}

}  // namespace

httplib::Result TestServer::get(const std::string& path, const std::string& token) const {
  return client().Get(path, auth_headers(token));
}

httplib::Result TestServer::post(const std::string& path, const nlohmann::json& body, const std::string& token) const {
  return client().Post(path, auth_headers(token), body.dump(), "application/json");
}

httplib::Result TestServer::send(const std::string& method, const std::string& path, const nlohmann::json& body,
                                 const std::string& token) const {
  httplib::Request request;
  request.method = method;
  request.path = path;
  request.headers = auth_headers(token);
  // A null body sends neither a body nor a Content-Type header, as a GET through send needs.
  if (!body.is_null()) {
    request.body = body.dump();
    request.set_header("Content-Type", "application/json");
  }
  return client().send(request);
}

std::string TestServer::sign_in(const std::string& email, const std::string& password) const {
  auto res = post("/api/auth/sign-in/email", {{"email", email}, {"password", password}});
  EXPECT_TRUE(res) << "no answer";
  // With no answer the token is "", so later calls with it go out anonymous.
  if (!res) return {};
  EXPECT_EQ(res->status, 200) << email << ": " << res->body;
  const std::string token = res->get_header_value("set-auth-token");
  EXPECT_FALSE(token.empty()) << email;
  return token;
}

std::string TestServer::scalar(const std::string& sql, const std::vector<SqlValue>& params) {
  std::lock_guard lock(app_->db().mutex());
  auto row = app_->db().query_one(sql, params);
  // Only the first column of the first row is read, as text; no row gives "".
  return row ? row->text(0) : std::string();
}

nlohmann::json json_of(const httplib::Result& result) {
  if (!result) return nullptr;
  // With exceptions off, a body that isn't JSON gives a discarded value instead of throwing; no
  // answer at all gives null.
  return nlohmann::json::parse(result->body, nullptr, false);
}

// If the body has no error.message string, get throws and the test fails there.
std::string message_of(const httplib::Result& result) { return json_of(result)["error"]["message"].get<std::string>(); }

void set_now(TestServer& server, const std::string& at) { server.app().clock().set(*parse_instant(at)); }

// 70 bytes: fixed start and end bytes around 64 filler bytes.
const std::string kTestJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(64, 'x') + std::string("\xFF\xD9", 2);

std::vector<std::string> expect_rights(const TestServer& server, const std::vector<std::string>& callers,
                                       const std::vector<RightsCase>& cases) {
  std::vector<std::string> tokens;
  // Each caller signs in once, before any case; an empty caller keeps "" and so calls without a
  // token.
  for (const std::string& caller : callers) tokens.push_back(caller.empty() ? "" : server.sign_in(caller));
  for (const RightsCase& c : cases) {
    // A case whose status list differs in length from the callers fails here, and the inner loop
    // stops at the shorter of the two.
    EXPECT_EQ(c.status.size(), callers.size()) << c.method << " " << c.path;
    for (std::size_t i = 0; i < callers.size() && i < c.status.size(); ++i) {
      SCOPED_TRACE(c.method + " " + c.path + " " + c.body.dump() + " by " + callers[i]);
      auto res = server.send(c.method, c.path, c.body, tokens[i]);
      EXPECT_TRUE(res);
      if (res) {
        EXPECT_EQ(res->status, c.status[i]) << res->body;
      }
    }
  }
  return tokens;
}

}  // namespace wirasta::testing
