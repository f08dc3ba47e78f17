#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/request_context.h"

namespace wirasta {

using Handler = std::function<void(RequestContext&)>;

// Who may call a route. Built as, for example,
//   Access::member().module("cash_advance").any_of({"cash_advance.view_all"}).or_own("cash_advance.view_own")
struct Access {
  enum class Who { anyone, signed_in, member };

  static Access anyone() { return with(Who::anyone); }
  // Any valid session; a disabled account is refused unless even_if_disabled().
  static Access signed_in() { return with(Who::signed_in); }
  // A session whose account works in an organization.
  static Access member() { return with(Who::member); }

  Access module(std::string key) && {
    module_key = std::move(key);
    return std::move(*this);
  }
  // Passes when the principal holds at least one of these.
  Access any_of(std::initializer_list<std::string> keys) && {
    permissions.assign(keys);
    return std::move(*this);
  }
  // Also passes with `key` when the route's record belongs to the principal's
  // own employee record (the route must name its record and own column).
  Access or_own(std::string key) && {
    own_permission = std::move(key);
    return std::move(*this);
  }
  Access even_if_disabled() && {
    allow_disabled = true;
    return std::move(*this);
  }

  Who who = Who::member;
  std::string module_key;
  std::vector<std::string> permissions;
  std::string own_permission;
  bool allow_disabled = false;

 private:
  static Access with(Who who) {
    Access a;
    a.who = who;
    return a;
  }
};

// The record a route's path names, looked up before the handler runs: a record
// of another organization (or none) is a 404. `table` and the column names are
// written by code, never taken from the request.
struct RecordScope {
  std::string table;
  std::string param = "id";
  // Column holding the employee id the record belongs to; empty when records
  // have no owner.
  std::string own_column;
};

struct Route {
  std::string method;
  std::string pattern;
  Access access;
  Handler handler;
  std::optional<RecordScope> record;
  // One entry per path segment: the literal text, or the parameter's name.
  std::vector<std::pair<bool, std::string>> segments;  // {is_parameter, text}
};

// The table of every endpoint. A path matches the route with the same number
// of segments whose literal segments equal the path's; when several match, the
// one with a literal segment where the others have a parameter wins, so
// `/api/jobs/settings` is never taken for `/api/jobs/{id}`.
class Router {
 public:
  Router& add(std::string method, std::string pattern, Access access, Handler handler,
              std::optional<RecordScope> record = std::nullopt);

  struct Match {
    const Route* route = nullptr;
    PathParams params;
    bool path_known = false;  // some route has this path, maybe with another method
  };
  Match match(std::string_view method, std::string_view path) const;

 private:
  std::vector<Route> routes_;
};

// The one place that decides whether a request may reach its handler: signs
// the caller in, then checks the account state, organization, module,
// permissions and the organization of the named record. Throws ApiError.
void authorize(const Route& route, RequestContext& ctx);

}  // namespace wirasta
