/*
 * Implements and registers the HTTP endpoints for jobs: listing, viewing, recording, editing,
 * status moves and receipt photos. Every handler that works on one job goes through visible_job,
 * so a job outside the caller's organization or view rights answers 404 instead of 403. Writing
 * handlers open a Transaction before loading the job, then run their permission and state checks,
 * change rows and write an audit entry through write_job_audit. They commit last, so a throw at
 * any earlier step leaves the work uncommitted. Edits and status moves bump updated_at through
 * next_version, and edit_job requires the client's updatedAt to match it as an optimistic lock.
 */
#include "domain/jobs/job_routes.h"

#include "app/app.h"
#include "db/list_query.h"
#include "domain/audit/audit_writer.h"
#include "domain/employees/employees.h"
#include "domain/jobs/job_input.h"
#include "domain/jobs/job_recording.h"
#include "domain/jobs/job_settings.h"
#include "domain/jobs/jobs.h"
#include "domain/organizations/organizations.h"
#include "domain/payroll/payroll_month_frozen.h"
#include "domain/query_params.h"
#include "http/api_error.h"
#include "http/upload.h"

namespace wirasta {

namespace {

// Passed to ListQuery::clamp_limit as the default and the maximum for the limit query parameter.
constexpr int kJobsDefaultLimit = 50;
constexpr int kJobsMaxLimit = 200;
// The largest accepted receipt image, 1 MiB.
constexpr std::size_t kMaxReceiptBytes = 1024 * 1024;
constexpr const char* kNotFound = "Pekerjaan tidak ditemukan.";
constexpr const char* kWrongStatus = "Status pekerjaan tidak bisa diubah.";
constexpr const char* kFrozen = "Gaji bulan ini sudah dibayar. Tidak bisa diubah.";

// The job the path names, when the principal may read it; any other is
// answered as missing.
StoredJob visible_job(RequestContext& ctx) {
  // The lookup is also scoped by organization, so an id from another organization is simply not
  // found.
  auto job = load_job(ctx.db(), ctx.organization_id(), ctx.param("id"));
  if (!job || !may_view_job(ctx.principal(), *job)) throw ApiError::not_found(kNotFound);
  return *job;
}

// `job.update_all`, or `job.update_own` on a job one is assigned to.
bool may_edit(const Principal& p, const StoredJob& job) {
  // update_own alone allows edits only on jobs where the principal is among the assignees.
  return p.holds("job.update_all") || (p.holds("job.update_own") && job.has_assignee(p));
}

nlohmann::json job_answer(RequestContext& ctx, const std::string& id) {
  // The result is dereferenced without a check; every caller passes an id that was just loaded
  // through visible_job or just inserted in the same transaction.
  return *find_job(ctx.db(), ctx.organization_id(), id);
}

void write_job_audit(RequestContext& ctx, const std::string& action, const std::string& id,
                     std::optional<std::string> reason, nlohmann::json before, nlohmann::json after,
                     nlohmann::json metadata = nullptr) {
  // Each job audit entry records the organization, the principal's user id and the entity type
  // "job".
  write_audit(ctx.db(), ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, action, "job", id, std::move(reason), std::move(before),
               std::move(after), std::move(metadata)});
}

void list_jobs(RequestContext& ctx) {
  const auto& request = ctx.request;
  const Principal& p = ctx.principal();
  Database& db = ctx.db();
  const auto from = query_date(request, "from");
  const auto to = query_date(request, "to");
  // Equal from and to dates are allowed and list a single day, because both bounds are inclusive
  // in the filter below.
  if (from && to && *from > *to) throw ApiError::invalid("Tanggal awal tidak boleh setelah tanggal akhir.");
  const auto employee = query_param(request, "employeeId");
  const auto status = query_param(request, "status");
  const int limit = ListQuery::clamp_limit(query_param(request, "limit"), kJobsDefaultLimit, kJobsMaxLimit);
  // The filter of the request, before the own view narrows it.
  const auto filtered = [&](std::string from_where = std::string(kJobFrom) + " WHERE j.organization_id = ?",
                            std::vector<SqlValue> params = {}) {
    // The organization id is appended after any params the caller passed, so placeholders in a
    // custom FROM clause (the employee id in the assigned count) bind first.
    params.emplace_back(ctx.organization_id());
    ListQuery query(std::move(from_where), std::move(params));
    if (from) query.where("j.local_date >= ?", *from);
    if (to) query.where("j.local_date <= ?", *to);
    // Matches any job in which the employee has an assignment row, whatever their share.
    if (employee) query.where("j.id IN (SELECT job_id FROM job_assignments WHERE employee_id = ?)", *employee);
    query.where_one_of("j.status", status, {"draft", "in_progress", "accepted", "completed", "cancelled", "rejected"});
    return query;
  };
  ListQuery page = filtered();
  std::int64_t total = 0;
  if (p.holds("job.view_all")) {
    // With job.view_all, the page and the total use the same filter, so they agree.
    total = page.totals(db, "COUNT(*)").integer(0);
  } else {
    // The page keeps the jobs the principal recorded or is assigned to; a principal with no
    // employee record is tested against an empty id.
    const std::string own = p.employee ? p.employee->id : std::string();
    constexpr const char* kAssigned = "j.id IN (SELECT job_id FROM job_assignments WHERE employee_id = ?)";
    page.where_all(std::string("(j.recorded_by_user_id = ? OR ") + kAssigned + ")", {p.user_id, own});
    // Counted in two parts, each read along its own index rather than
    // testing every job of the organization: the jobs one is assigned to,
    // and those one recorded for others.
    // CROSS JOIN keeps the employee's assignments the outer loop.
    ListQuery assigned = filtered(
        "FROM job_assignments a CROSS JOIN jobs j ON j.id = a.job_id WHERE a.employee_id = ? AND j.organization_id = ?",
        {own});
    // recorded leaves out jobs where the principal is also assigned, so a job that is both is
    // counted once, under assigned. Example: 3 assigned jobs, plus 2 recorded jobs of which 1 is
    // also assigned, gives 3 + 1 = 4, the same as the page filter's OR.
    ListQuery recorded = filtered();
    recorded.where("j.recorded_by_user_id = ?", p.user_id);
    recorded.where("j.id NOT IN (SELECT job_id FROM job_assignments WHERE employee_id = ?)", own);
    total = assigned.totals(db, "COUNT(*)").integer(0) + recorded.totals(db, "COUNT(*)").integer(0);
  }
  nlohmann::json jobs = nlohmann::json::array();
  // The sort ends with j.id, so rows with the same date and creation time still keep a fixed order
  // between pages.
  for (const Row& row : page.page(db, kJobColumns, "j.local_date DESC, j.created_at DESC, j.id DESC", limit)) {
    jobs.push_back(job_json(db, row));
  }
  // today is the organization's local date, the same value record_job stamps on new jobs.
  ctx.send_json(200, {{"jobs", jobs},
                      {"counts", {{"total", total}}},
                      {"today", organization_today(db, ctx.app.clock(), ctx.organization_id())}});
}

void show_job(RequestContext& ctx) {
  const StoredJob job = visible_job(ctx);
  // The full answer is loaded only after visibility has been checked.
  ctx.send_json(200, {{"job", job_answer(ctx, job.id)}});
}

// The branch a job is booked to: the one asked for (an active branch of the
// organization), else the recorder's own while it is active, else the first
// active branch.
std::string job_branch(Database& db, const std::string& organization_id, const std::optional<std::string>& asked,
                       const std::optional<std::string>& own) {
  // A branch the request names must be active and belong to the organization; otherwise the
  // request fails with 400 instead of falling back.
  if (asked) {
    if (!db.query_one("SELECT 1 FROM branches WHERE id = ? AND organization_id = ? AND is_active = 1",
                      {*asked, organization_id})) {
      throw ApiError::invalid("Cabang tidak ditemukan atau tidak aktif.");
    }
    return *asked;
  }
  // The recorder's own branch is used while it is active; an inactive one falls through to the
  // first active branch by created_at, then by id.
  if (own && db.query_one("SELECT 1 FROM branches WHERE id = ? AND is_active = 1", {*own})) return *own;
  auto first = db.query_one(
      "SELECT id FROM branches WHERE organization_id = ? AND is_active = 1 ORDER BY created_at, id LIMIT 1",
      {organization_id});
  // This is a 409 because the organization has no active branch at all.
  if (!first) throw ApiError::conflict("Belum ada cabang aktif.");
  return first->text(0);
}

void record_job(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  // Unknown keys are refused first. Every field is then checked before any permission test or
  // database work.
  body.refuse_unknown({"description", "grossLaborAmount", "receiptNumber", "receiptDate", "branchId", "assignments"});
  const std::string description = checked_description(body.value("description"));
  const std::int64_t fee = checked_fee(body.value("grossLaborAmount"));
  const auto receipt_number = checked_receipt_number(body.value("receiptNumber"));
  const auto receipt_date = checked_receipt_date(body.value("receiptDate"));
  std::optional<std::string> branch_id;
  // A null branchId is treated as absent.
  if (body.has("branchId") && !body.value("branchId").is_null()) {
    if (!body.value("branchId").is_string()) throw ApiError::invalid("Cabang tidak valid.");
    branch_id = body.value("branchId").get<std::string>();
  }
  std::optional<std::vector<RequestedAssignment>> requested;
  if (body.has("assignments") && !body.value("assignments").is_null()) {
    requested = read_assignments(body.value("assignments"));
  }

  const Principal& p = ctx.principal();
  const std::optional<std::string> own_employee = p.employee ? std::optional(p.employee->id) : std::nullopt;
  // own_only holds when no assignments are sent or when the single row is the principal's own
  // employee. For example, one row for oneself at 100 passes, while a second row or another
  // employee needs job.create_for_others.
  const bool own_only = !requested || (requested->size() == 1 && own_employee && (*requested)[0].employee_id == *own_employee);
  // Naming any branch other than one's own also needs job.create_for_others; a principal with no
  // employee record needs it for any branchId.
  const bool other_branch = branch_id && (!p.employee || p.employee->branch_id != branch_id);
  if ((!own_only || other_branch) && !p.holds("job.create_for_others")) {
    throw ApiError::forbidden("Anda hanya boleh mencatat pekerjaan sendiri.");
  }
  if (!requested) {
    // A request without assignments means one's own work, so job.create_own is required; a holder
    // of job.create_for_others alone is asked to pick employees.
    if (!p.holds("job.create_own")) throw ApiError::invalid("Pilih karyawan");
    if (!own_employee || p.employee->status != "active") {
      throw ApiError::conflict("Belum punya data karyawan. Hubungi Owner.");
    }
    // Own work becomes one row at 100 percent with no chosen rate, so the scheme's own share
    // applies.
    requested = std::vector<RequestedAssignment>{{*own_employee, 100, std::nullopt}};
  }

  Database& db = ctx.db();
  Transaction tx(db);
  const Instant now = ctx.app.clock().now();
  // The organization's local date serves both as the job's date and as the day on which pay
  // schemes must be in force.
  const std::string today = organization_today(db, ctx.app.clock(), ctx.organization_id());
  NewJob job;
  job.organization_id = ctx.organization_id();
  job.branch_id = job_branch(db, ctx.organization_id(), branch_id, p.employee ? p.employee->branch_id : std::nullopt);
  job.recorded_by_user_id = p.user_id;
  job.recorded_by_employee_id = own_employee;
  job.description = description;
  job.gross_labor_amount = fee;
  job.local_date = today;
  job.receipt_number = receipt_number;
  job.receipt_date = receipt_date;
  job.created_at = format_instant(now);
  // Planning runs inside the transaction, so the employees and schemes it checks are the ones
  // stored with the job.
  job.assignments = plan_assignments(db, ctx.organization_id(), today, *requested);
  // Work one records for oneself alone may skip the cashier; work for others never does.
  const bool own_job = own_employee && job.assignments.size() == 1 && job.assignments[0].employee_id == *own_employee;
  // auto_accept_own is consulted only for own jobs; every other job starts in_progress.
  job.status = own_job && auto_accept_own(db, ctx.organization_id()) ? "accepted" : "in_progress";
  const std::string id = insert_job(db, job);
  // The job is read back after the insert, so the audit entry and the response carry the stored
  // values, including the split amounts.
  const nlohmann::json created = job_answer(ctx, id);
  write_job_audit(ctx, "job.create", id, std::nullopt, nullptr,
                  {{"description", created["description"]},
                   {"grossLaborAmount", created["grossLaborAmount"]},
                   {"status", created["status"]},
                   {"assignments", created["assignments"]}});
  // The commit follows the audit write, so the job and its audit entry are stored together.
  tx.commit();
  ctx.send_json(201, {{"job", created}});
}

void edit_job(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"updatedAt", "description", "receiptNumber", "receiptDate", "grossLaborAmount"});
  // updatedAt is the version the client last saw, and it is required even when nothing else is
  // sent.
  if (!body.value("updatedAt").is_string()) throw ApiError::invalid("updatedAt wajib dikirim.");
  const std::string version = body.value("updatedAt").get<std::string>();
  std::optional<std::string> description;
  // A description is optional in an edit but must pass the recording checks when present.
  if (body.has("description")) description = checked_description(body.value("description"));
  // The receipt fields are checked even when absent; only body.has below decides whether they are
  // written, so null or blank text clears a stored value.
  const auto receipt_number = checked_receipt_number(body.value("receiptNumber"));
  const auto receipt_date = checked_receipt_date(body.value("receiptDate"));
  std::optional<std::int64_t> fee;
  if (body.has("grossLaborAmount")) fee = checked_fee(body.value("grossLaborAmount"));

  Database& db = ctx.db();
  Transaction tx(db);
  // The job is loaded inside the transaction, so the version compared below is the one the updates
  // build on.
  const StoredJob job = visible_job(ctx);
  const Principal& p = ctx.principal();
  if (!may_edit(p, job)) throw ApiError::forbidden();
  // A mismatch means another write bumped updated_at after the client loaded the job.
  if (version != job.updated_at) {
    throw ApiError(409, "STALE", "Pekerjaan sudah diubah orang lain. Muat ulang lalu coba lagi.");
  }
  // The details count as sent whenever their keys are present, even with unchanged values, and
  // only open jobs accept them.
  const bool details = body.has("description") || body.has("receiptNumber") || body.has("receiptDate");
  if (details && !is_open_status(job.status)) throw ApiError::conflict("Pekerjaan ini sudah tidak bisa diubah.");
  // A fee equal to the stored one is not a change, so it passes whatever the status or the
  // principal's permissions.
  const bool fee_changes = fee && *fee != job.gross_labor_amount;
  if (fee_changes) {
    if (is_open_status(job.status)) {
      // On an open job, update_own is enough only when the principal is the sole assignee, because
      // the fee is divided among everyone assigned.
      if (!p.holds("job.update_all") && !(p.holds("job.update_own") && job.only_assignee(p))) {
        throw ApiError::forbidden("Anda tidak boleh mengubah ongkos kerja pekerjaan ini.");
      }
    } else if (job.status == "accepted" || job.status == "completed") {
      if (!p.holds("job.update_all")) throw ApiError::forbidden("Anda tidak boleh mengubah ongkos kerja pekerjaan ini.");
    } else {
      throw ApiError::conflict("Pekerjaan ini sudah tidak bisa diubah.");
    }
    // Once payroll has frozen the month of the job's date, the fee can no longer change.
    if (payroll_month_frozen(db, ctx.organization_id(), job.local_date)) throw ApiError::conflict(kFrozen);
  }

  // before and after are full job answers, and comparing them decides whether anything really
  // changed.
  const nlohmann::json before = job_answer(ctx, job.id);
  if (description) db.run("UPDATE jobs SET description = ? WHERE id = ?", {*description, job.id});
  if (body.has("receiptNumber")) db.run("UPDATE jobs SET receipt_number = ? WHERE id = ?", {nullable(receipt_number), job.id});
  if (body.has("receiptDate")) db.run("UPDATE jobs SET receipt_date = ? WHERE id = ?", {nullable(receipt_date), job.id});
  std::optional<Resplit> resplit;
  if (fee_changes) resplit = resplit_job(db, job.id, *fee);
  nlohmann::json after = job_answer(ctx, job.id);
  // An edit that changes nothing leaves updated_at and the audit untouched, so the client's
  // version stays valid.
  if (after != before) {
    db.run("UPDATE jobs SET updated_at = ? WHERE id = ?",
           {next_version(ctx.app.clock().now(), job.updated_at), job.id});
    const auto details_of = [](const nlohmann::json& j) {
      return nlohmann::json{{"description", j["description"]},
                            {"receiptNumber", j["receiptNumber"]},
                            {"receiptDate", j["receiptDate"]}};
    };
    // Detail changes and fee changes get separate audit entries, job.edit and job.update, each
    // holding only its own fields.
    if (details_of(before) != details_of(after)) {
      write_job_audit(ctx, "job.edit", job.id, std::nullopt, details_of(before), details_of(after));
    }
    if (resplit) write_job_audit(ctx, "job.update", job.id, std::nullopt, resplit->before, resplit->after);
    // The job is read again so the response carries the new updated_at.
    after = job_answer(ctx, job.id);
  }
  tx.commit();
  ctx.send_json(200, {{"job", after}});
}

// Moves the job from one of `from` to `to`, with the reason stored in `reason_column`.
void move_status(RequestContext& ctx, const StoredJob& job, const std::string& to, const std::string& action,
                 const std::optional<std::string>& reason = std::nullopt, const char* reason_column = nullptr) {
  Database& db = ctx.db();
  // Every status move makes one version bump and one audit entry, with the old and new status and
  // the fee at that moment as metadata.
  const std::string version = next_version(ctx.app.clock().now(), job.updated_at);
  db.run("UPDATE jobs SET status = ?, updated_at = ? WHERE id = ?", {to, version, job.id});
  // reason_column is one of two fixed column names passed by the handlers below, and in both cases
  // reason is set alongside it.
  if (reason_column) {
    db.run(std::string("UPDATE jobs SET ") + reason_column + " = ? WHERE id = ?", {*reason, job.id});
  }
  write_job_audit(ctx, action, job.id, reason, {{"status", job.status}}, {{"status", to}},
                  {{"grossLaborAmount", job.gross_labor_amount}});
}

void accept_job(RequestContext& ctx) {
  Database& db = ctx.db();
  Transaction tx(db);
  const StoredJob job = visible_job(ctx);
  // Only an open job can be accepted.
  if (!is_open_status(job.status)) throw ApiError::conflict(kWrongStatus);
  // The cashier's check is someone else's: one's own work needs the right to manage roles.
  if (job.has_assignee(ctx.principal()) && !ctx.principal().holds("role.manage")) {
    throw ApiError::forbidden("Anda tidak bisa menerima pekerjaan sendiri.");
  }
  move_status(ctx, job, "accepted", "job.accept");
  tx.commit();
  ctx.send_no_content();
}

void reject_job(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"reason"});
  const std::string reason = checked_reason(body.value("reason"));
  Database& db = ctx.db();
  Transaction tx(db);
  const StoredJob job = visible_job(ctx);
  if (!is_open_status(job.status)) throw ApiError::conflict(kWrongStatus);
  // Unlike accept and complete, reject and cancel are refused once the job's payroll month is
  // frozen.
  if (payroll_month_frozen(db, ctx.organization_id(), job.local_date)) throw ApiError::conflict(kFrozen);
  move_status(ctx, job, "rejected", "job.reject", reason, "rejection_reason");
  tx.commit();
  ctx.send_no_content();
}

void complete_job(RequestContext& ctx) {
  Database& db = ctx.db();
  Transaction tx(db);
  const StoredJob job = visible_job(ctx);
  // A job can be completed only after it has been accepted.
  if (job.status != "accepted") throw ApiError::conflict(kWrongStatus);
  move_status(ctx, job, "completed", "job.complete");
  tx.commit();
  ctx.send_no_content();
}

void cancel_job(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"reason"});
  const std::string reason = checked_reason(body.value("reason"));
  Database& db = ctx.db();
  Transaction tx(db);
  const StoredJob job = visible_job(ctx);
  // Any status that is not final can be cancelled, including accepted.
  if (is_final_status(job.status)) throw ApiError::conflict(kWrongStatus);
  if (payroll_month_frozen(db, ctx.organization_id(), job.local_date)) throw ApiError::conflict(kFrozen);
  move_status(ctx, job, "cancelled", "job.cancel", reason, "cancellation_reason");
  tx.commit();
  ctx.send_no_content();
}

void upload_receipt(RequestContext& ctx) {
  // The upload is read and its size checked before the transaction opens.
  const UploadForm form = read_upload(ctx.request, {{}, "selfie", kMaxReceiptBytes, true});
  Database& db = ctx.db();
  Transaction tx(db);
  const StoredJob job = visible_job(ctx);
  if (!may_edit(ctx.principal(), job)) throw ApiError::forbidden();
  // Whether a photo already exists decides replacement: an open job may replace it, an accepted
  // job may only add a first photo, and a final job may do neither.
  const bool has_photo = db.query_one("SELECT 1 FROM job_receipts WHERE job_id = ?", {job.id}).has_value();
  if (is_final_status(job.status) || (job.status == "accepted" && has_photo)) {
    throw ApiError::conflict("Foto nota pekerjaan ini sudah tidak bisa diganti.");
  }
  const std::string version = next_version(ctx.app.clock().now(), job.updated_at);
  // The upsert keeps one receipt per job, so a new upload overwrites the previous image.
  db.run(
      "INSERT INTO job_receipts (job_id, jpeg, updated_at) VALUES (?, ?, ?)"
      " ON CONFLICT (job_id) DO UPDATE SET jpeg = excluded.jpeg, updated_at = excluded.updated_at",
      {job.id, *form.image, version});
  // The version is bumped so that a concurrent edit still holding the old updatedAt is answered
  // STALE.
  db.run("UPDATE jobs SET updated_at = ? WHERE id = ?", {version, job.id});
  // The audit entry records whether a photo existed before, with the new image's size in bytes as
  // metadata.
  write_job_audit(ctx, "job.receipt", job.id, std::nullopt, {{"receiptHasPhoto", has_photo}},
                  {{"receiptHasPhoto", true}}, {{"bytes", form.image->size()}});
  tx.commit();
  ctx.send_no_content();
}

void show_receipt(RequestContext& ctx) {
  const StoredJob job = visible_job(ctx);
  auto row = ctx.db().query_one("SELECT jpeg FROM job_receipts WHERE job_id = ?", {job.id});
  if (!row) throw ApiError::not_found("Foto nota tidak ada.");
  // private, no-store tells shared caches not to keep a copy of the receipt image.
  ctx.response.set_header("Cache-Control", "private, no-store");
  ctx.response.set_content(row->text(0), "image/jpeg");
}

}  // namespace

void add_job_routes(Router& router) {
  // The route guards require only module access and one of the listed permissions; the handlers
  // then check job-level rules such as assignment, status and version.
  const auto jobs = [] { return Access::member().module("jobs"); };
  router.add("GET", "/api/jobs", jobs(), list_jobs);
  router.add("GET", "/api/jobs/{id}", jobs(), show_job);
  router.add("POST", "/api/jobs", jobs().any_of({"job.create_own", "job.create_for_others"}), record_job);
  router.add("PATCH", "/api/jobs/{id}", jobs().any_of({"job.update_all", "job.update_own"}), edit_job);
  router.add("POST", "/api/jobs/{id}/accept", jobs().any_of({"job.accept"}), accept_job);
  // Rejecting is guarded by the same job.accept permission as accepting.
  router.add("POST", "/api/jobs/{id}/reject", jobs().any_of({"job.accept"}), reject_job);
  // Completing is open to either job.approve or job.update_all.
  router.add("POST", "/api/jobs/{id}/complete", jobs().any_of({"job.approve", "job.update_all"}), complete_job);
  router.add("POST", "/api/jobs/{id}/cancel", jobs().any_of({"job.cancel"}), cancel_job);
  router.add("POST", "/api/jobs/{id}/receipt", jobs().any_of({"job.update_all", "job.update_own"}), upload_receipt);
  router.add("GET", "/api/jobs/{id}/receipt", jobs(), show_receipt);
}

}  // namespace wirasta
