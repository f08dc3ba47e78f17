/*
 * Serves one attendance record: its detail with its adjustment history, its selfies, marking it
 * reviewed and correcting it. Reads go to holders of the view, review or correct permissions, or
 * of attendance.view_own; marking reviewed needs attendance.review and correcting needs
 * attendance.correct. Both writes refuse a reviewer's own record unless they also hold
 * role.manage, and each runs in its own transaction committed only after the domain call returns.
 */
#include "domain/attendance/record_detail_routes.h"

#include "app/app.h"
#include "domain/attendance/attendance_records.h"
#include "domain/attendance/record_corrections.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

const RecordScope kRecord{"attendance_records", "id", "employee_id"};

bool is_own_record(RequestContext& ctx) {
  const Principal& p = ctx.principal();
  if (!p.employee) return false;
  // The caller's employee is compared with the record's; a missing record counts as not their own.
  auto row = ctx.db().query_one("SELECT employee_id FROM attendance_records WHERE id = ?", {ctx.param("id")});
  return row && row->text(0) == p.employee->id;
}

// Reviewers act on their own days only when they may also manage roles: no one
// signs off their own lateness.
void refuse_own_record(RequestContext& ctx) {
  if (is_own_record(ctx) && !ctx.principal().holds("role.manage")) {
    throw ApiError::forbidden("Anda tidak boleh mengubah absen Anda sendiri.");
  }
}

void show_record(RequestContext& ctx) {
  Database& db = ctx.db();
  const std::string& id = ctx.param("id");
  const nlohmann::json record = find_record_json(db, id);
  if (record.is_null()) throw ApiError::not_found();
  nlohmann::json adjustments = nlohmann::json::array();
  // Adjustments are listed newest first, with rowid breaking ties between entries made in the same
  // stamp. The actor's name is the display name if it is not empty, otherwise the name, and null
  // when both are empty or the user no longer exists.
  for (const Row& row : db.query(
           "SELECT a.id, a.previous_json, a.next_json, NULLIF(COALESCE(NULLIF(u.display_name, ''), u.name), ''),"
           " a.actor_user_id, a.created_at, a.reason FROM attendance_adjustments a"
           " LEFT JOIN user u ON u.id = a.actor_user_id WHERE a.record_id = ?"
           " ORDER BY a.created_at DESC, a.rowid DESC",
           {id})) {
    adjustments.push_back({{"id", row.text(0)},
                           {"previous", nlohmann::json::parse(row.text(1))},
                           {"next", nlohmann::json::parse(row.text(2))},
                           {"actorDisplayName", row.is_null(3) ? nlohmann::json() : nlohmann::json(row.text(3))},
                           {"actorUserId", row.text(4)},
                           {"createdAt", row.text(5)},
                           {"reason", row.text(6)}});
  }
  auto zone = db.query_one("SELECT timezone FROM branches WHERE id = ?", {record["branchId"].get<std::string>()});
  // An empty timezone is sent when the record's branch row is missing.
  ctx.send_json(200, {{"record", record}, {"adjustments", adjustments}, {"timezone", zone ? zone->text(0) : ""}});
}

void send_selfie(RequestContext& ctx) {
  const std::string kind = ctx.request.get_param_value("kind");
  // Only the two kinds exist; anything else is a 400 before the database is read.
  if (kind != "clock_in" && kind != "clock_out") throw ApiError::invalid("Jenis foto harus clock_in atau clock_out.");
  auto row = ctx.db().query_one("SELECT jpeg FROM attendance_selfies WHERE record_id = ? AND kind = ?",
                                {ctx.param("id"), kind});
  if (!row) throw ApiError::not_found("Foto tidak ada.");
  // Selfies must not be kept in shared or local caches.
  ctx.response.set_header("Cache-Control", "private, no-store");
  ctx.response.set_content(row->text(0), "image/jpeg");
}

void mark_reviewed(RequestContext& ctx) {
  refuse_own_record(ctx);
  Database& db = ctx.db();
  Transaction tx(db);
  mark_record_reviewed(db, ctx.app.clock(), ctx.param("id"));
  tx.commit();
  ctx.send_no_content();
}

void correct(RequestContext& ctx) {
  // The body is read first, so a malformed body is a 400 before the own-record and permission
  // checks.
  const RecordCorrection c = read_correction(ctx.body());
  refuse_own_record(ctx);
  // Marking GPS valid needs attendance.override on top of attendance.correct.
  if (c.mark_gps_valid && !ctx.principal().holds("attendance.override")) throw ApiError::forbidden();
  Database& db = ctx.db();
  Transaction tx(db);
  correct_record(db, ctx.app.clock(), ctx.organization_id(), ctx.principal().user_id, ctx.param("id"), c);
  tx.commit();
  ctx.send_no_content();
}

}  // namespace

void add_attendance_record_detail_routes(Router& router) {
  const auto readers = [] {
    return Access::member()
        .any_of({"attendance.view_all", "attendance.review", "attendance.correct"})
        .or_own("attendance.view_own");
  };
  router.add("GET", "/api/attendance/records/{id}", readers(), show_record, kRecord);
  router.add("GET", "/api/attendance/records/{id}/selfie", readers(), send_selfie, kRecord);
  router.add("POST", "/api/attendance/records/{id}/reviewed", Access::member().any_of({"attendance.review"}),
             mark_reviewed, kRecord);
  router.add("POST", "/api/attendance/records/{id}/corrections", Access::member().any_of({"attendance.correct"}),
             correct, kRecord);
}

}  // namespace wirasta
