#include "domain/attendance/preview_routes.h"

#include <charconv>
#include <cmath>

#include "app/app.h"
#include "domain/attendance/evaluation.h"
#include "domain/branches/branches.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

std::optional<double> finite_number(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The position in the query: all three values or none.
std::optional<PositionReading> query_position(const httplib::Request& request) {
  const std::string latitude = request.get_param_value("latitude");
  const std::string longitude = request.get_param_value("longitude");
  const std::string accuracy = request.get_param_value("accuracyM");
  if (latitude.empty() && longitude.empty() && accuracy.empty()) return std::nullopt;
  const auto lat = finite_number(latitude);
  const auto lon = finite_number(longitude);
  if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) throw ApiError::invalid("Koordinat tidak valid.");
  const auto acc = finite_number(accuracy);
  if (!acc || *acc < 0) throw ApiError::invalid("Akurasi GPS tidak valid.");
  return PositionReading{*lat, *lon, *acc};
}

// The branch asked about: the caller's own branch, or, for those who look
// after branches, any branch of the organization.
std::string preview_branch(RequestContext& ctx) {
  const Principal& p = ctx.principal();
  const std::string asked = ctx.request.get_param_value("branchId");
  const std::optional<std::string> own = p.employee ? p.employee->branch_id : std::nullopt;
  std::string branch_id;
  if (!asked.empty() && asked != own) {
    if (!p.holds("branch.view") && !p.holds("branch.update") && !p.holds("settings.manage")) {
      throw ApiError::forbidden();
    }
    branch_id = asked;
  } else if (own) {
    branch_id = *own;
  } else {
    throw ApiError::invalid("Anda belum terdaftar di cabang mana pun. Pilih cabang.");
  }
  auto row = ctx.db().query_one("SELECT organization_id FROM branches WHERE id = ?", {branch_id});
  if (!row || row->text(0) != ctx.organization_id()) throw ApiError::not_found("Cabang tidak ditemukan.");
  return branch_id;
}

void preview(RequestContext& ctx) {
  Instant at = ctx.app.clock().now();
  if (const std::string text = ctx.request.get_param_value("at"); !text.empty()) {
    const auto parsed = parse_instant(text);
    if (!parsed) throw ApiError::invalid("Waktu tidak valid.");
    at = *parsed;
  }
  const auto position = query_position(ctx.request);
  const std::string branch_id = preview_branch(ctx);
  Database& db = ctx.db();
  auto rule = load_attendance_rule(db, branch_id);
  if (!rule) {
    // A branch without a rule has no window to clock into.
    rule.emplace();
    rule->working_days = {0, 1, 2, 3, 4, 5, 6};
  }
  const ClockEvaluation evaluation = evaluate_clock(load_branch_site(db, branch_id), *rule, at, position);
  ctx.send_json(200, {{"evaluation", evaluation_json(evaluation)}, {"branch", branch_json(db, branch_id)}});
}

}  // namespace

void add_attendance_preview_routes(Router& router) {
  router.add("GET", "/api/attendance/preview", Access::member(), preview);
}

}  // namespace wirasta
