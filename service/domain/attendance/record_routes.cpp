/*
 * Serves the filtered list of attendance records of the caller's organization with counts by
 * status. Before reading, catch_up_attendance runs and commits in its own transaction, so the list
 * sees its result. Callers without attendance.view_all or attendance.review are narrowed to their
 * own employee. Query filters then build one ListQuery used both for the page and for the counts.
 */
#include "domain/attendance/record_routes.h"

#include <regex>

#include "app/app.h"
#include "db/list_query.h"
#include "domain/attendance/attendance_records.h"
#include "domain/query_params.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

constexpr int kRecordsDefaultLimit = 100;
constexpr int kRecordsMaxLimit = 500;
// One day of a whole organization comes in one answer: the home screen lists
// everyone who has not clocked in yet, which a page would cut short.
constexpr int kMaxOneDayLimit = 5000;

void list_records(RequestContext& ctx) {
  const Principal& p = ctx.principal();
  Database& db = ctx.db();
  {
    Transaction tx(db);
    // Committed before the list query, so the read sees what the catch-up wrote.
    catch_up_attendance(db, ctx.app.clock(), ctx.organization_id());
    tx.commit();
  }
  const auto& request = ctx.request;
  ListQuery query("FROM attendance_records r WHERE r.organization_id = ?", {ctx.organization_id()});
  auto employee_id = query_param(request, "employeeId");
  if (!p.holds("attendance.view_all") && !p.holds("attendance.review")) {
    // Only their own days: asking for someone else's is refused, not emptied.
    if (!p.employee || (employee_id && *employee_id != p.employee->id)) throw ApiError::forbidden();
    employee_id = p.employee->id;
  }
  const auto from = query_date(request, "from");
  const auto to = query_date(request, "to");
  if (from) query.where("r.local_date >= ?", *from);
  if (to) query.where("r.local_date <= ?", *to);
  if (employee_id) query.where("r.employee_id = ?", *employee_id);
  if (const auto branch_id = query_param(request, "branchId")) query.where("r.branch_id = ?", *branch_id);
  // The status parameter must name one of these statuses; handling of other values is left to
  // where_one_of.
  query.where_one_of("r.status", query_param(request, "status"),
                     {"present", "late", "half_day", "absent", "leave", "sick", "permission", "holiday", "incomplete",
                      "review_required", "rejected"});
  if (const auto review = query_param(request, "needsReview")) {
    // Only "1" is accepted; there is no filter for records out of review.
    if (*review != "1") throw ApiError::invalid("Filter needsReview hanya boleh 1.");
    query.where("r.needs_review = ?", std::int64_t{1});
  }
  // For example, from and to both set to the same date allow a limit up to 5000, otherwise up to
  // 500, with 100 when no limit is given.
  const bool one_day = from && to && *from == *to;
  const int limit =
      ListQuery::clamp_limit(query_param(request, "limit"), kRecordsDefaultLimit, one_day ? kMaxOneDayLimit : kRecordsMaxLimit);

  nlohmann::json records = nlohmann::json::array();
  for (const Row& row : query.page(db, kRecordColumns, "r.local_date DESC, r.clock_in_at DESC, r.id", limit)) {
    records.push_back(record_json(row));
  }
  // The counts use the same filters as the page; SUM over no rows is NULL, hence COALESCE to 0.
  const Row counts = query.totals(db,
                                  "COUNT(*), COALESCE(SUM(r.status = 'present'), 0), COALESCE(SUM(r.status = 'late'), 0),"
                                  " COALESCE(SUM(r.status = 'half_day'), 0)");
  ctx.send_json(200, {{"records", records},
                      {"counts",
                       {{"total", counts.integer(0)},
                        {"present", counts.integer(1)},
                        {"late", counts.integer(2)},
                        {"halfDay", counts.integer(3)}}}});
}

}  // namespace

void add_attendance_record_routes(Router& router) {
  router.add("GET", "/api/attendance/records",
             Access::member().any_of({"attendance.view_all", "attendance.review", "attendance.view_own"}),
             list_records);
}

}  // namespace wirasta
