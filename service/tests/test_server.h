#pragma once

#include <httplib.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "http/server.h"

namespace wirasta::testing {

inline constexpr const char* kDemoPassword = "wirasta123";
inline constexpr const char* kAllowedOrigin = "http://127.0.0.1:4173";

// A real service on a free loopback port over a fresh in-memory database.
class TestServer {
 public:
  // `setup` runs before the server starts (to add routes or rows).
  explicit TestServer(bool seed_demo = true, const std::function<void(App&)>& setup = {});
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  App& app() { return *app_; }
  httplib::Client client() const;

  httplib::Result get(const std::string& path, const std::string& token = "") const;
  httplib::Result post(const std::string& path, const nlohmann::json& body, const std::string& token = "") const;
  // Any method; the body is sent as JSON unless it is null.
  httplib::Result send(const std::string& method, const std::string& path, const nlohmann::json& body,
                       const std::string& token = "") const;
  // Signs in and answers the delivered token; fails the test when none comes.
  std::string sign_in(const std::string& email, const std::string& password = kDemoPassword) const;
  // A single value read straight from the database.
  std::string scalar(const std::string& sql, const std::vector<SqlValue>& params = {});

 private:
  std::unique_ptr<App> app_;
  std::unique_ptr<HttpServer> server_;
  int port_ = 0;
  std::thread thread_;
};

// The parsed JSON body (null when it is not JSON).
nlohmann::json json_of(const httplib::Result& result);
// The message of an error answer.
std::string message_of(const httplib::Result& result);
// Sets the service's clock to an ISO instant.
void set_now(TestServer& server, const std::string& at);
// The smallest file the service takes for a JPEG photo.
extern const std::string kTestJpeg;

// One request of a rights table and the status each caller must get, in the
// order of the callers' list.
struct RightsCase {
  std::string method, path;
  nlohmann::json body;
  std::vector<int> status;
};

// Signs every caller in once ("" stays without a token), sends each case as
// each of them and expects its status. Answers the callers' tokens.
std::vector<std::string> expect_rights(const TestServer& server, const std::vector<std::string>& callers,
                                       const std::vector<RightsCase>& cases);

}  // namespace wirasta::testing
