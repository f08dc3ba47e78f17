/*
 * Serves the cash-advance API: a list with per-status counts and an outstanding total, one advance
 * with its ledger, new requests, and the steps approve, reject, cancel, disburse and cash
 * repayment. Each writing handler opens a transaction before it reads the advance. It then checks
 * the status and the caller's relation to the advance, changes the row, writes an audit entry with
 * before/after status and balance, and commits. Disbursement and payments go through
 * book_ledger_entry, which reports status and remaining amount before and after. Repayments are
 * capped by the balance minus what payroll already reserves.
 */
#include "domain/kasbon/kasbon_routes.h"

#include "app/app.h"
#include "db/list_query.h"
#include "domain/audit/audit_writer.h"
#include "domain/auth/secrets.h"
#include "domain/kasbon/cash_advances.h"
#include "domain/kasbon/ledger.h"
#include "domain/organizations/organizations.h"
#include "domain/payroll/kasbon_reservations.h"
#include "domain/query_params.h"
#include "domain/text_rules.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

// Used when the list request gives no limit; kAdvancesMaxLimit caps any limit given.
constexpr int kAdvancesDefaultLimit = 50;
constexpr int kAdvancesMaxLimit = 200;
// The ceiling for any single amount, whether requested or repaid.
constexpr std::int64_t kMaxAmount = 1'000'000'000;
constexpr const char* kAmountRule = "Jumlah harus angka tanpa sen, minimal 1.";
constexpr const char* kEmployeeNotFound = "Karyawan tidak ditemukan.";

std::int64_t checked_amount(const nlohmann::json& value) {
  // Only a JSON integer: 1500.0, "1500" and true are refused like 1500.5.
  if (value.is_number_unsigned()) {
    // Unsigned values are compared as unsigned first, so a value beyond the int64 range is refused
    // here with the maximum message instead of being read into a signed integer below.
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxAmount)) {
      throw ApiError::invalid("Jumlah maksimal Rp1.000.000.000.");
    }
  } else if (!value.is_number_integer()) {
    throw ApiError::invalid(kAmountRule);
  }
  const std::int64_t amount = value.get<std::int64_t>();
  // Zero and negatives get the amount rule; for example, 1000000001 fails the next check with the
  // maximum message.
  if (amount < 1) throw ApiError::invalid(kAmountRule);
  if (amount > kMaxAmount) throw ApiError::invalid("Jumlah maksimal Rp1.000.000.000.");
  return amount;
}

std::string checked_reason(const nlohmann::json& value) {
  if (!value.is_string()) throw ApiError::invalid("Alasan minimal 3 huruf.");
  // Surrounding whitespace is trimmed before the 3 to 500 count, so three spaces fail.
  std::string reason = trim(value.get<std::string>());
  const std::size_t length = character_count(reason);
  if (length < 3) throw ApiError::invalid("Alasan minimal 3 huruf.");
  if (length > 500) throw ApiError::invalid("Alasan maksimal 500 huruf.");
  return reason;
}

// Trimmed; empty (or absent) means no note.
std::optional<std::string> checked_note(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throw ApiError::invalid("Catatan harus berupa teks.");
  std::string note = trim(value.get<std::string>());
  // A blank or all-space note becomes no note rather than an error.
  if (note.empty()) return std::nullopt;
  if (character_count(note) > 200) throw ApiError::invalid("Catatan maksimal 200 huruf.");
  return note;
}

bool is_staff_view(const Principal& p) {
  // Staff see the whole organization's advances. Being allowed to create advances for employees
  // grants that view too.
  return p.holds("cash_advance.view_all") || p.holds("cash_advance.create_for_employee");
}

// This is false for a principal with no employee record.
bool is_own(const Principal& p, const std::string& employee_id) { return p.employee && p.employee->id == employee_id; }

// An employee of the caller's organization, or a 404.
void require_employee_here(Database& db, const std::string& organization_id, const std::string& employee_id) {
  if (!db.query_one("SELECT 1 FROM employees WHERE id = ? AND organization_id = ?", {employee_id, organization_id})) {
    throw ApiError::not_found(kEmployeeNotFound);
  }
}

void list_advances(RequestContext& ctx) {
  const auto& request = ctx.request;
  const Principal& p = ctx.principal();
  Database& db = ctx.db();
  ListQuery query(std::string(kAdvanceFrom) + " WHERE a.organization_id = ?", {ctx.organization_id()});
  auto employee_id = query_param(request, "employeeId");
  if (!is_staff_view(p)) {
    // Own view: the caller's own advances only.
    if (employee_id && !is_own(p, *employee_id)) throw ApiError::forbidden();
    employee_id = p.employee ? std::optional(p.employee->id) : std::nullopt;
    // Without an employee record, the always-false condition returns no rows instead of leaving
    // the list unfiltered.
    if (!employee_id) query.where("0 = ?", std::int64_t{1});
  } else if (employee_id) {
    // Staff naming an employee outside the organization get a 404 rather than an empty list.
    require_employee_here(db, ctx.organization_id(), *employee_id);
  }
  if (employee_id) query.where("a.employee_id = ?", *employee_id);
  const auto from = query_date(request, "from");
  const auto to = query_date(request, "to");
  // From equal to to is allowed and selects a single day.
  if (from && to && *from > *to) throw ApiError::invalid("Tanggal awal tidak boleh setelah tanggal akhir.");
  if (from) query.where("a.local_date >= ?", *from);
  if (to) query.where("a.local_date <= ?", *to);
  query.where_one_of("a.status", query_param(request, "status"),
                     {"requested", "approved", "disbursed", "partially_paid", "paid", "rejected", "cancelled"});
  const int limit = ListQuery::clamp_limit(query_param(request, "limit"), kAdvancesDefaultLimit, kAdvancesMaxLimit);

  nlohmann::json advances = nlohmann::json::array();
  // Newest first, with id as the last tie breaker so equal dates and stamps still sort in a fixed
  // order.
  for (const Row& row : query.page(db, kAdvanceColumns, "a.local_date DESC, a.created_at DESC, a.id DESC", limit)) {
    advances.push_back(advance_json(row));
  }
  // Each SUM over a comparison counts matching rows, and COALESCE turns an empty set into 0. The
  // last sum adds remaining_amount only for the paid-out statuses, the same set as is_paid_out.
  const Row totals = query.totals(
      db,
      "COALESCE(SUM(a.status = 'requested'), 0), COALESCE(SUM(a.status = 'approved'), 0),"
      " COALESCE(SUM(a.status = 'disbursed'), 0), COALESCE(SUM(a.status = 'partially_paid'), 0),"
      " COALESCE(SUM(a.status = 'paid'), 0), COALESCE(SUM(a.status = 'rejected'), 0),"
      " COALESCE(SUM(a.status = 'cancelled'), 0),"
      " COALESCE(SUM(CASE WHEN a.status IN ('disbursed', 'partially_paid', 'paid') THEN a.remaining_amount END), 0)");
  // pending adds requested and approved, the advances still awaiting a decision or a pay-out.
  ctx.send_json(200, {{"advances", advances},
                      {"counts",
                       {{"requested", totals.integer(0)},
                        {"approved", totals.integer(1)},
                        {"disbursed", totals.integer(2)},
                        {"partially_paid", totals.integer(3)},
                        {"paid", totals.integer(4)},
                        {"rejected", totals.integer(5)},
                        {"cancelled", totals.integer(6)},
                        {"pending", totals.integer(0) + totals.integer(1)}}},
                      {"outstandingTotal", totals.integer(7)}});
}

// Looks up the path's advance within the caller's organization, or throws a 404.
nlohmann::json existing(RequestContext& ctx) {
  auto found = find_advance(ctx.db(), ctx.organization_id(), ctx.param("id"));
  if (!found) throw ApiError::not_found("Kasbon tidak ditemukan.");
  return *found;
}

void show_advance(RequestContext& ctx) {
  nlohmann::json advance = existing(ctx);
  // Only the single view carries the ledger; the list sends advance_json alone.
  advance["ledger"] = ledger_json(ctx.db(), advance["id"].get<std::string>());
  ctx.send_json(200, {{"advance", advance}});
}

// This is the status and balance pair stored as the audit before and after. Steps before the
// pay-out record a balance of 0.
nlohmann::json balance_view(const std::string& status, std::int64_t remaining) {
  return {{"status", status}, {"remainingAmount", remaining}};
}

void audit_step(RequestContext& ctx, const std::string& action, const nlohmann::json& advance,
                const std::optional<std::string>& reason, const nlohmann::json& before, const nlohmann::json& after,
                nlohmann::json metadata = nlohmann::json::object()) {
  // Every entry carries the employee and the requested amount, added to any step-specific metadata
  // such as a payment amount.
  metadata["employeeId"] = advance["employeeId"];
  metadata["requestedAmount"] = advance["requestedAmount"];
  write_audit(ctx.db(), ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, action, "cash_advance",
               advance["id"].get<std::string>(), reason, before, after, metadata});
}

void request_advance(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  // The body is validated before the transaction opens, so bad input touches nothing.
  body.refuse_unknown({"amount", "reason", "employeeId"});
  const std::int64_t amount = checked_amount(body.value("amount"));
  const std::string reason = checked_reason(body.value("reason"));
  const auto chosen = body.optional_text("employeeId");

  const Principal& p = ctx.principal();
  Database& db = ctx.db();
  Transaction tx(db);
  std::string employee_id;
  // Naming another employee needs create_for_employee, an employee in this organization (404
  // otherwise), an active status, and a role without organization.manage. Naming oneself takes the
  // own branch below.
  if (chosen && !is_own(p, *chosen)) {
    if (!p.holds("cash_advance.create_for_employee")) throw ApiError::forbidden();
    require_employee_here(db, ctx.organization_id(), *chosen);
    const bool active_staff = db.query_one(
        "SELECT 1 FROM employees e WHERE e.id = ? AND e.status = 'active' AND NOT EXISTS (SELECT 1 FROM"
        " role_permissions rp WHERE rp.role_id = e.role_id AND rp.permission_key = 'organization.manage')",
        {*chosen}).has_value();
    if (!active_staff) throw ApiError::conflict("Kasbon hanya untuk karyawan aktif.");
    employee_id = *chosen;
  } else {
    // Holders of organization.manage cannot request for themselves, even when they also hold
    // cash_advance.request.
    if (!p.holds("cash_advance.request") || p.holds("organization.manage")) {
      throw ApiError::forbidden("Peran Anda tidak boleh mengajukan kasbon.");
    }
    if (!p.employee) throw ApiError(422, "NO_EMPLOYEE", "Belum punya data karyawan. Hubungi Owner.");
    if (p.employee->status != "active") throw ApiError::forbidden();
    employee_id = p.employee->id;
  }

  const Instant now = ctx.app.clock().now();
  const std::string stamp = format_instant(now);
  const std::string id = new_id();
  // The branch is copied from the employee at request time. The local date follows the
  // organization's zone rather than UTC.
  db.run(
      "INSERT INTO cash_advances (id, organization_id, employee_id, branch_id, status, requested_amount, reason,"
      " local_date, requested_by_user_id, created_at, updated_at)"
      " VALUES (?, ?, ?, (SELECT branch_id FROM employees WHERE id = ?), 'requested', ?, ?, ?, ?, ?, ?)",
      {id, ctx.organization_id(), employee_id, employee_id, amount, reason,
       local_date(now, organization_zone(db, ctx.organization_id())), p.user_id, stamp, stamp});
  // The row is re-read in the API shape so the response and the audit entry show the advance as
  // stored. The row was just inserted in this transaction, so it is present.
  const nlohmann::json advance = *find_advance(db, ctx.organization_id(), id);
  // A new advance has no before state, so null is recorded.
  audit_step(ctx, "cash_advance.request", advance, reason, nullptr, balance_view("requested", 0));
  tx.commit();
  ctx.send_json(201, {{"advance", advance}});
}

// Used for approve, reject, disburse and repayment: the employee named on an advance cannot act on
// it.
void refuse_own(const RequestContext& ctx, const nlohmann::json& advance) {
  if (is_own(ctx.principal(), advance["employeeId"].get<std::string>())) {
    throw ApiError::forbidden("Kasbon sendiri tidak bisa diputuskan sendiri.");
  }
}

// The advance of the path, checked for a decision by the caller: never on
// one's own advance, only while it is `requested`.
nlohmann::json requested_advance(RequestContext& ctx) {
  nlohmann::json advance = existing(ctx);
  refuse_own(ctx, advance);
  if (advance["status"] != "requested") throw ApiError::conflict(kAdvanceAlreadyMoved);
  return advance;
}

void approve_advance(RequestContext& ctx) {
  ctx.body().refuse_unknown({});
  Database& db = ctx.db();
  Transaction tx(db);
  // The advance is read and its status checked inside the transaction, before the update that
  // depends on it.
  const nlohmann::json advance = requested_advance(ctx);
  const std::string stamp = format_instant(ctx.app.clock().now());
  db.run("UPDATE cash_advances SET status = 'approved', approved_by_user_id = ?, approved_at = ?, updated_at = ?"
         " WHERE id = ?",
         {ctx.principal().user_id, stamp, stamp, ctx.param("id")});
  audit_step(ctx, "cash_advance.approve", advance, std::nullopt, balance_view("requested", 0),
             balance_view("approved", 0));
  tx.commit();
  ctx.send_no_content();
}

void reject_advance(RequestContext& ctx) {
  ctx.body().refuse_unknown({"reason"});
  const std::string reason = checked_reason(ctx.body().value("reason"));
  Database& db = ctx.db();
  Transaction tx(db);
  const nlohmann::json advance = requested_advance(ctx);
  const std::string stamp = format_instant(ctx.app.clock().now());
  db.run("UPDATE cash_advances SET status = 'rejected', rejected_by_user_id = ?, rejected_at = ?,"
         " rejection_reason = ?, updated_at = ? WHERE id = ?",
         {ctx.principal().user_id, stamp, reason, stamp, ctx.param("id")});
  audit_step(ctx, "cash_advance.reject", advance, reason, balance_view("requested", 0), balance_view("rejected", 0));
  tx.commit();
  ctx.send_no_content();
}

// The requester may withdraw a request; an approver or rejecter may cancel a
// request or an approved advance, their own included.
void cancel_advance(RequestContext& ctx) {
  ctx.body().refuse_unknown({"reason"});
  const std::string reason = checked_reason(ctx.body().value("reason"));
  Database& db = ctx.db();
  Transaction tx(db);
  const nlohmann::json advance = existing(ctx);
  // Only requested and approved advances can be cancelled; once paid out or decided, the request
  // is refused as a conflict.
  const std::string status = advance["status"];
  if (status != "requested" && status != "approved") throw ApiError::conflict(kAdvanceAlreadyMoved);
  const Principal& p = ctx.principal();
  const bool decider = p.holds("cash_advance.approve") || p.holds("cash_advance.reject");
  // A requester qualifies only while the advance is still requested. After approval, only an
  // approver or rejecter may cancel.
  const bool requester =
      status == "requested" && p.holds("cash_advance.request") && is_own(p, advance["employeeId"].get<std::string>());
  if (!decider && !requester) throw ApiError::forbidden();
  const std::string stamp = format_instant(ctx.app.clock().now());
  db.run("UPDATE cash_advances SET status = 'cancelled', cancelled_by_user_id = ?, cancelled_at = ?,"
         " cancellation_reason = ?, updated_at = ? WHERE id = ?",
         {p.user_id, stamp, reason, stamp, ctx.param("id")});
  audit_step(ctx, "cash_advance.cancel", advance, reason, balance_view(status, 0), balance_view("cancelled", 0));
  tx.commit();
  ctx.send_no_content();
}

void disburse_advance(RequestContext& ctx) {
  ctx.body().refuse_unknown({});
  Database& db = ctx.db();
  Transaction tx(db);
  const nlohmann::json advance = existing(ctx);
  // This handler checks no status itself. The status change comes from book_ledger_entry through a
  // disbursement entry of the full requested amount, and here only who paid and when are stamped.
  refuse_own(ctx, advance);
  const Instant now = ctx.app.clock().now();
  const BalanceChange change = book_ledger_entry(
      db, {ctx.param("id"), "advance_disbursement", advance["requestedAmount"].get<std::int64_t>(), std::nullopt,
           std::nullopt, ctx.principal().user_id, now});
  db.run("UPDATE cash_advances SET disbursed_by_user_id = ?, disbursed_at = ? WHERE id = ?",
         {ctx.principal().user_id, format_instant(now), ctx.param("id")});
  audit_step(ctx, "cash_advance.disburse", advance, std::nullopt,
             balance_view(change.status_before, change.remaining_before),
             balance_view(change.status_after, change.remaining_after));
  tx.commit();
  ctx.send_no_content();
}

struct Repayment {
  std::int64_t amount;
  std::optional<std::string> note;
};

Repayment read_repayment(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"amount", "note"});
  return {checked_amount(body.value("amount")), checked_note(body.value("note"))};
}

// What a cash repayment may still take from an advance: its balance less what
// frozen payroll periods will deduct.
std::int64_t available_for_payment(Database& db, const std::string& advance_id) {
  // Example: a balance of 500000 with 200000 reserved by frozen payroll leaves 300000 for cash
  // repayment.
  return ledger_balance(db, advance_id) - kasbon_reserved_by_payroll(db, advance_id);
}

void book_payment(RequestContext& ctx, const nlohmann::json& advance, std::int64_t amount,
                  const std::optional<std::string>& note) {
  // The ledger entry carries the note, and the audit records the note as its reason and the paid
  // amount as metadata.
  const BalanceChange change =
      book_ledger_entry(ctx.db(), {advance["id"].get<std::string>(), "manual_payment", amount, note, std::nullopt,
                                   ctx.principal().user_id, ctx.app.clock().now()});
  audit_step(ctx, "cash_advance.payment", advance, note, balance_view(change.status_before, change.remaining_before),
             balance_view(change.status_after, change.remaining_after), {{"amount", amount}});
}

void repay_advance(RequestContext& ctx) {
  const Repayment repayment = read_repayment(ctx);
  Database& db = ctx.db();
  Transaction tx(db);
  const nlohmann::json advance = existing(ctx);
  refuse_own(ctx, advance);
  // Only advances that are paid out and not yet fully repaid accept a payment.
  if (advance["status"] != "disbursed" && advance["status"] != "partially_paid") {
    throw ApiError::conflict(kAdvanceAlreadyMoved);
  }
  // Paying more than the unreserved balance is refused before anything is booked.
  if (repayment.amount > available_for_payment(db, ctx.param("id"))) throw ApiError::invalid(kAboveAdvanceBalance);
  book_payment(ctx, advance, repayment.amount, repayment.note);
  tx.commit();
  ctx.send_no_content();
}

// One cash sum over the employee's outstanding advances, oldest pay-out first,
// one entry per advance it reaches.
void repay_employee(RequestContext& ctx) {
  const Repayment repayment = read_repayment(ctx);
  const std::string& employee_id = ctx.param("employeeId");
  // The check happens before the transaction: an employee cannot record repayments of their own
  // advances through this route either.
  if (is_own(ctx.principal(), employee_id)) {
    throw ApiError::forbidden("Kasbon sendiri tidak bisa diputuskan sendiri.");
  }
  Database& db = ctx.db();
  Transaction tx(db);
  struct Share {
    std::string id;
    std::int64_t available;
  };
  std::vector<Share> shares;
  std::int64_t total = 0;
  // Oldest pay-out first, with rowid breaking ties between equal disbursement stamps.
  for (const Row& row : db.query("SELECT id FROM cash_advances WHERE organization_id = ? AND employee_id = ?"
                                 " AND status IN ('disbursed', 'partially_paid') ORDER BY disbursed_at, rowid",
                                 {ctx.organization_id(), employee_id})) {
    const std::int64_t available = available_for_payment(db, row.text(0));
    // Advances whose balance is fully reserved by payroll take no share.
    if (available <= 0) continue;
    shares.push_back({row.text(0), available});
    total += available;
  }
  // The whole sum is checked against the total first, so an excess books nothing at all.
  if (repayment.amount > total) throw ApiError::invalid(kAboveAdvanceBalance);
  std::int64_t rest = repayment.amount;
  for (const Share& share : shares) {
    if (rest == 0) break;
    // Example: available amounts of 100000 and 50000 with a payment of 120000 book 100000 on the
    // first advance and 20000 on the second.
    const std::int64_t part = std::min(rest, share.available);
    // Each advance is re-read in the API shape for its audit entry; the id came from this
    // organization's query.
    book_payment(ctx, *find_advance(db, ctx.organization_id(), share.id), part, repayment.note);
    rest -= part;
  }
  tx.commit();
  ctx.send_no_content();
}

}  // namespace

void add_kasbon_routes(Router& router) {
  // The scope handed to each {id} route names the table, the path parameter and the employee
  // column.
  const RecordScope advance{"cash_advances", "id", "employee_id"};
  // Each status step needs the cash_advance module plus that one permission.
  const auto step = [](std::string key) { return Access::member().module("cash_advance").any_of({key}); };
  router.add("GET", "/api/cash-advances",
             Access::member().module("cash_advance").any_of(
                 {"cash_advance.view_all", "cash_advance.create_for_employee", "cash_advance.view_own"}),
             list_advances);
  // The single view also admits cash_advance.view_own through or_own, with the record scope given
  // here.
  router.add("GET", "/api/cash-advances/{id}",
             Access::member()
                 .module("cash_advance")
                 .any_of({"cash_advance.view_all", "cash_advance.create_for_employee"})
                 .or_own("cash_advance.view_own"),
             show_advance, advance);
  router.add("POST", "/api/cash-advances",
             Access::member().module("cash_advance").any_of({"cash_advance.request", "cash_advance.create_for_employee"}),
             request_advance);
  router.add("POST", "/api/cash-advances/{id}/approve", step("cash_advance.approve"), approve_advance, advance);
  router.add("POST", "/api/cash-advances/{id}/reject", step("cash_advance.reject"), reject_advance, advance);
  // Any of the three permissions reaches the handler, which then narrows by status and by the
  // caller's relation to the advance.
  router.add("POST", "/api/cash-advances/{id}/cancel",
             Access::member().module("cash_advance").any_of(
                 {"cash_advance.request", "cash_advance.approve", "cash_advance.reject"}),
             cancel_advance, advance);
  router.add("POST", "/api/cash-advances/{id}/disburse", step("cash_advance.disburse"), disburse_advance, advance);
  router.add("POST", "/api/cash-advances/{id}/payments", step("cash_advance.record_payment"), repay_advance, advance);
  // The employee-wide payment route scopes by the employeeId path parameter with no owner column.
  router.add("POST", "/api/cash-advances/employees/{employeeId}/payments", step("cash_advance.record_payment"),
             repay_employee, RecordScope{"employees", "employeeId", ""});
}

}  // namespace wirasta
