#pragma once

#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "domain/principal/principal.h"
#include "http/json_body.h"

namespace wirasta {

class App;

using PathParams = std::map<std::string, std::string, std::less<>>;

// Everything a handler works with for one request.
class RequestContext {
 public:
  RequestContext(App& app, const httplib::Request& request, httplib::Response& response, PathParams params);

  App& app;
  const httplib::Request& request;
  httplib::Response& response;

  const std::string& param(std::string_view name) const;
  // The shared connection; the first call takes its lock for the rest of the request.
  Database& db();
  // Lets other requests use the database during slow work that needs none
  // (password hashing); the next db() call takes the lock again.
  void release_db();

  // Set by the access check; present on every route that needs a sign-in.
  const Principal& principal() const;
  bool has_principal() const { return principal_ != nullptr; }
  void set_principal(std::shared_ptr<const Principal> p) { principal_ = std::move(p); }
  // The active organization of the principal; the access check guarantees it on member routes.
  const std::string& organization_id() const;

  // The JSON body, read once; a missing or malformed body is a 400.
  const JsonBody& body();

  void send_json(int status, const nlohmann::json& value);
  // An answer already written as JSON text.
  void send_json_text(int status, std::string text);
  void send_no_content();
  // Hands the client a new session token in the `set-auth-token` header.
  void send_token(const std::string& token);

 private:
  PathParams params_;
  std::shared_ptr<const Principal> principal_;
  std::optional<JsonBody> body_;
  std::unique_lock<std::mutex> db_lock_;
};

}  // namespace wirasta
