/*
 * Keeps a list of routes whose patterns are split into literal and parameter segments, checked for
 * duplicates when added. match() scans every route, preferring literal segments, and reports
 * whether the path exists under another method. authorize() then signs the caller in through the
 * principal cache under the database lock and applies the route's Access and RecordScope.
 */
#include "http/router.h"

#include <stdexcept>

#include "app/app.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

// Example: "/api/jobs/" gives {"api", "jobs", ""}; a path without a leading slash gives nothing
// and matches no route.
std::vector<std::string_view> split_path(std::string_view path) {
  std::vector<std::string_view> parts;
  if (path.empty() || path.front() != '/') return parts;
  path.remove_prefix(1);
  for (;;) {
    auto slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// True when `a` is the better match: at the first segment where they differ in
// kind, `a` has the literal.
bool more_literal(const Route& a, const Route& b) {
  // Only called for routes of equal length, as match() compares only those.
  for (std::size_t i = 0; i < a.segments.size(); ++i) {
    if (a.segments[i].first != b.segments[i].first) return !a.segments[i].first;
  }
  return false;
}

// Parameter names are ignored, so "/x/{id}" and "/x/{job}" under one method are the same shape.
bool same_shape(const Route& a, const Route& b) {
  if (a.method != b.method || a.segments.size() != b.segments.size()) return false;
  for (std::size_t i = 0; i < a.segments.size(); ++i) {
    if (a.segments[i].first != b.segments[i].first) return false;
    if (!a.segments[i].first && a.segments[i].second != b.segments[i].second) return false;
  }
  return true;
}

}  // namespace

Router& Router::add(std::string method, std::string pattern, Access access, Handler handler,
                    std::optional<RecordScope> record) {
  Route route{std::move(method), std::move(pattern), std::move(access), std::move(handler), std::move(record), {}};
  for (std::string_view part : split_path(route.pattern)) {
    // "{}" is too short to be a parameter and stays a literal.
    if (part.size() > 2 && part.front() == '{' && part.back() == '}') {
      route.segments.emplace_back(true, std::string(part.substr(1, part.size() - 2)));
    } else {
      route.segments.emplace_back(false, std::string(part));
    }
  }
  // Rejects an empty pattern or one without a leading slash.
  if (route.segments.empty()) throw std::logic_error("route pattern must start with /: " + route.pattern);
  if (route.record) {
    bool named = false;
    for (const auto& [is_param, text] : route.segments) named = named || (is_param && text == route.record->param);
    if (!named) throw std::logic_error("route record parameter is not in the path: " + route.pattern);
  }
  if (!route.access.own_permission.empty() && (!route.record || route.record->own_column.empty())) {
    throw std::logic_error("route allows own records but names no owner column: " + route.pattern);
  }
  for (const Route& existing : routes_) {
    if (same_shape(existing, route)) throw std::logic_error("route registered twice: " + route.pattern);
  }
  routes_.push_back(std::move(route));
  return *this;
}

Router::Match Router::match(std::string_view method, std::string_view path) const {
  Match result;
  const auto parts = split_path(path);
  for (const Route& route : routes_) {
    if (route.segments.size() != parts.size()) continue;
    bool fits = true;
    for (std::size_t i = 0; i < parts.size() && fits; ++i) {
      const auto& [is_param, text] = route.segments[i];
      // An empty path segment never fills a parameter, so "/api/jobs/" does not match
      // "/api/jobs/{id}".
      fits = is_param ? !parts[i].empty() : parts[i] == text;
    }
    if (!fits) continue;
    // Set before the method check, so a path known only under other methods yields 405, not 404.
    result.path_known = true;
    if (route.method != method) continue;
    // Example: for "/api/jobs/settings", the literal "settings" beats "{id}" whatever the
    // registration order.
    if (result.route && !more_literal(route, *result.route)) continue;
    result.route = &route;
  }
  if (result.route) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const auto& [is_param, text] = result.route->segments[i];
      if (is_param) result.params.emplace(text, std::string(parts[i]));
    }
  }
  return result;
}

namespace {

std::string bearer_token(const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  constexpr std::string_view prefix = "Bearer ";
  // "Bearer " with nothing after it yields an empty token, which the cache answers with null,
  // hence 401.
  if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
  return header.substr(prefix.size());
}

}  // namespace

void authorize(const Route& route, RequestContext& ctx) {
  const Access& access = route.access;
  if (access.who == Access::Who::anyone) return;

  // ctx.db() takes the database lock here, which the principal cache also relies on.
  auto principal = ctx.app.principals().find(ctx.db(), ctx.app.clock(), bearer_token(ctx.request));
  if (!principal) throw ApiError::unauthorized();
  ctx.set_principal(std::move(principal));
  const Principal& p = ctx.principal();

  if (p.disabled && !access.allow_disabled) {
    throw ApiError(403, "ACCOUNT_DISABLED", "Akun Anda dinonaktifkan. Hubungi Owner.");
  }
  if (access.who == Access::Who::signed_in) return;

  if (!p.organization_id) throw ApiError(403, "NO_ORGANIZATION", "Anda belum tergabung dalam usaha.");
  if (!access.module_key.empty() && !p.has_module(access.module_key)) {
    throw ApiError::forbidden("Menu ini tidak tersedia untuk peran Anda.");
  }

  // A member route listing neither permissions nor an own permission passes on membership alone.
  bool by_permission = access.permissions.empty() && access.own_permission.empty();
  for (const std::string& key : access.permissions) by_permission = by_permission || p.holds(key);
  const bool by_own = !access.own_permission.empty() && p.holds(access.own_permission);
  if (!by_permission && !by_own) throw ApiError::forbidden();

  if (!route.record) return;
  const RecordScope& scope = *route.record;
  // "NULL" keeps the query at two columns when records have no owner.
  const std::string owner_column = scope.own_column.empty() ? "NULL" : scope.own_column;
  auto row = ctx.db().query_one(
      "SELECT organization_id, " + owner_column + " FROM " + scope.table + " WHERE id = ?", {ctx.param(scope.param)});
  // Another organization's record is answered exactly like a missing one.
  if (!row || row->text(0) != *p.organization_id) throw ApiError::not_found();
  if (!by_permission) {
    // Reached only when passing by the own permission: the record's owner column must equal the
    // principal's employee id.
    const bool own = p.employee && !row->is_null(1) && row->text(1) == p.employee->id;
    if (!own) throw ApiError::forbidden();
  }
}

}  // namespace wirasta
