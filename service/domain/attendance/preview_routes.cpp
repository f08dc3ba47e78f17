/*
 * Serves a dry run of a clock-in. The request's optional `at` time and position are read, and the
 * branch is picked and checked against the caller's rights and organization. The branch's rule and
 * site then go through the same evaluate_clock and complete_for_action steps a real clock action
 * uses, and the verdict is returned with the branch's JSON. Nothing is written.
 */
#include "domain/attendance/preview_routes.h"

#include "app/app.h"
#include "domain/attendance/attendance_records.h"
#include "domain/attendance/evaluation.h"
#include "domain/attendance/position_input.h"
#include "domain/branches/branches.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

// The position in the query: all three values or none.
std::optional<PositionReading> query_position(const httplib::Request& request) {
  // Missing query parameters come back as empty strings, so a request with none of the three
  // yields no position.
  return position_from_text(request.get_param_value("latitude"), request.get_param_value("longitude"),
                            request.get_param_value("accuracyM"));
}

// The branch asked about: the caller's own branch, or, for those who look
// after branches, any branch of the organization.
std::string preview_branch(RequestContext& ctx) {
  // Any branch other than the caller's own branch and the branch of their open day needs
  // branch.view, branch.update or settings.manage.
  const Principal& p = ctx.principal();
  const std::string asked = ctx.request.get_param_value("branchId");
  const std::optional<std::string> own = p.employee ? p.employee->branch_id : std::nullopt;
  // A clock-out after a branch move is made at the branch of the open day.
  const std::optional<std::string> open_day = p.employee ? open_record_branch(ctx.db(), p.employee->id) : std::nullopt;
  std::string branch_id;
  // With no branchId, only the caller's own branch is used; an open day's branch is taken only
  // when asked for by id, and a caller with no branch gets a 400.
  if (!asked.empty() && asked != own && asked != open_day) {
    // The permission check runs before the branch is looked up, so a caller without these rights
    // gets 403 even for an id that does not exist.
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
  // An unknown id and a branch of another organization both give the same 404.
  if (!row || row->text(0) != ctx.organization_id()) throw ApiError::not_found("Cabang tidak ditemukan.");
  return branch_id;
}

void preview(RequestContext& ctx) {
  Instant at = ctx.app.clock().now();
  // An empty or absent `at` means the service clock's now; an unparsable one is a 400.
  if (const std::string text = ctx.request.get_param_value("at"); !text.empty()) {
    const auto parsed = parse_instant(text);
    if (!parsed) throw ApiError::invalid("Waktu tidak valid.");
    at = *parsed;
  }
  // The position is parsed before the branch is resolved, so a malformed position is a 400 even
  // when the branch would be refused.
  const auto position = query_position(ctx.request);
  const std::string branch_id = preview_branch(ctx);
  Database& db = ctx.db();
  const AttendanceRule rule = rule_of_branch(db, branch_id);
  const BranchSite site = load_branch_site(db, branch_id);
  ClockEvaluation evaluation = evaluate_clock(site, rule, at, position);
  complete_for_action(evaluation, site, rule);
  ctx.send_json(200, {{"evaluation", evaluation_json(evaluation)}, {"branch", branch_json(db, branch_id)}});
}

}  // namespace

void add_attendance_preview_routes(Router& router) {
  router.add("GET", "/api/attendance/preview", Access::member(), preview);
}

}  // namespace wirasta
