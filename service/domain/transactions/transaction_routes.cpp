/*
 * Serves the counter-payment endpoints: a filtered list with totals, one payment, recording,
 * correcting and voiding. Each write handler checks the whole body before it opens a database
 * transaction. It then reads the row only within the caller's organization, changes it, and
 * commits before it answers. Correcting and voiding both refuse a payment that is not "posted",
 * and both write an audit entry with its before and after views. Recording picks the branch
 * through booking_branch and gets the payment's number from insert_transaction.
 */
#include "domain/query_params.h"
#include "domain/organizations/organizations.h"
#include "domain/transactions/transaction_routes.h"

#include "app/app.h"
#include "db/list_query.h"
#include "domain/audit/audit_writer.h"
#include "domain/text_rules.h"
#include "domain/transactions/transactions.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

constexpr int kTransactionsDefaultLimit = 50;
constexpr int kTransactionsMaxLimit = 200;
constexpr std::int64_t kMaxAmount = 1'000'000'000'000;  // keeps every sum an exact integer in the client
constexpr std::size_t kMaxNote = 500;
constexpr const char* kNotFound = "Transaksi tidak ditemukan.";
constexpr const char* kAmountRule = "Jumlah harus angka tanpa sen, minimal 1.";

// Only the three exact lowercase strings pass. A number, a null or an absent field (which
// JsonBody::value gives as null) is a 400. The list filter uses the same three values.
std::string checked_payment_type(const nlohmann::json& value) {
  if (value.is_string()) {
    const std::string type = value.get<std::string>();
    if (type == "cash" || type == "non_cash" || type == "deposit") return type;
  }
  throw ApiError::invalid("Jenis pembayaran tidak dikenal.");
}

std::int64_t checked_amount(const nlohmann::json& value) {
  // Only a JSON integer: 1500.0, "1500" and true are refused like 1500.5.
  if (value.is_number_unsigned()) {
    // The cap is checked on the unsigned value before get<std::int64_t>, so a number past the
    // int64 range, such as 2^64−1, is refused as too large instead of being converted to a wrong
    // value.
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxAmount)) {
      throw ApiError::invalid("Jumlah terlalu besar.");
    }
  } else if (!value.is_number_integer()) {
    throw ApiError::invalid(kAmountRule);
  }
  const std::int64_t amount = value.get<std::int64_t>();
  // Zero and negative integers (these arrive as signed) are refused here, for example 0 or -5.
  if (amount < 1) throw ApiError::invalid(kAmountRule);
  if (amount > kMaxAmount) throw ApiError::invalid("Jumlah terlalu besar.");
  return amount;
}

// Trimmed; empty (or null) means no note.
std::optional<std::string> checked_note(const nlohmann::json& value) {
  // An absent field arrives as null through JsonBody::value, so absent, null, "" and "   " all
  // mean no note.
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throw ApiError::invalid("Catatan harus berupa teks.");
  std::string note = trim(value.get<std::string>());
  if (note.empty()) return std::nullopt;
  // The limit counts code points, not bytes, so 500 accented letters pass even though they take
  // more than 500 bytes.
  if (character_count(note) > kMaxNote) throw ApiError::invalid("Catatan maksimal 500 huruf.");
  return note;
}

// The page and the summary both come from this one ListQuery, so they share the organization,
// date, branch, payment type and status conditions.
void list_transactions(RequestContext& ctx) {
  const auto& request = ctx.request;
  Database& db = ctx.db();
  ListQuery query(std::string(kTransactionFrom) + " WHERE t.organization_id = ?", {ctx.organization_id()});
  const auto from = query_date(request, "from");
  const auto to = query_date(request, "to");
  // A reversed range is refused instead of quietly returning an empty list.
  if (from && to && *from > *to) throw ApiError::invalid("Tanggal awal tidak boleh setelah tanggal akhir.");
  if (from) query.where("t.local_date >= ?", *from);
  if (to) query.where("t.local_date <= ?", *to);
  // The branch id is used as given. A branch of another organization finds nothing because the
  // organization condition is always present.
  if (const auto branch_id = query_param(request, "branchId")) query.where("t.branch_id = ?", *branch_id);
  query.where_one_of("t.payment_type", query_param(request, "paymentType"), {"cash", "non_cash", "deposit"});
  query.where_one_of("t.status", query_param(request, "status"), {"posted", "voided"});
  const int limit = ListQuery::clamp_limit(query_param(request, "limit"), kTransactionsDefaultLimit, kTransactionsMaxLimit);

  nlohmann::json transactions = nlohmann::json::array();
  // The id is the last sort key so that rows with the same date and creation time still come in a
  // fixed order across pages.
  for (const Row& row : query.page(db, kTransactionColumns, "t.local_date DESC, t.created_at DESC, t.id DESC", limit)) {
    transactions.push_back(transaction_json(row));
  }
  // SUM(t.status = 'posted') counts posted rows, because the comparison gives 1 or 0. A CASE
  // without ELSE gives NULL for other rows, and SUM skips NULL. COALESCE turns an empty match into
  // 0. Example: a posted cash payment of 1500 and a voided cash payment of 700 give count 1 and
  // cashTotal 1500.
  const Row totals = query.totals(
      db,
      "COALESCE(SUM(t.status = 'posted'), 0),"
      " COALESCE(SUM(CASE WHEN t.status = 'posted' AND t.payment_type = 'cash' THEN t.amount END), 0),"
      " COALESCE(SUM(CASE WHEN t.status = 'posted' AND t.payment_type = 'non_cash' THEN t.amount END), 0),"
      " COALESCE(SUM(CASE WHEN t.status = 'posted' AND t.payment_type = 'deposit' THEN t.amount END), 0)");
  ctx.send_json(200, {{"transactions", transactions},
                      {"summary",
                       {{"count", totals.integer(0)},
                        {"cashTotal", totals.integer(1)},
                        {"nonCashTotal", totals.integer(2)},
                        {"depositTotal", totals.integer(3)}}},
                      {"today", local_date(ctx.app.clock().now(), organization_zone(db, ctx.organization_id()))}});
}

nlohmann::json existing(RequestContext& ctx) {
  // The lookup is limited to the caller's organization, so another organization's id gets a 404.
  auto found = find_transaction(ctx.db(), ctx.organization_id(), ctx.param("id"));
  if (!found) throw ApiError::not_found(kNotFound);
  return *found;
}

void show_transaction(RequestContext& ctx) { ctx.send_json(200, {{"transaction", existing(ctx)}}); }

// The branch a payment is booked to: the recorder's own while it is active,
// else the organization's first active branch.
std::string booking_branch(Database& db, const std::string& organization_id, const std::optional<std::string>& own) {
  // With no own branch, or an inactive one, the fallback is the oldest active branch by
  // created_at, with id breaking ties. With no active branch at all the payment is refused with a
  // 409.
  if (own && db.query_one("SELECT 1 FROM branches WHERE id = ? AND is_active = 1", {*own})) return *own;
  auto first = db.query_one(
      "SELECT id FROM branches WHERE organization_id = ? AND is_active = 1 ORDER BY created_at, id LIMIT 1",
      {organization_id});
  if (!first) throw ApiError::conflict("Belum ada cabang aktif.");
  return first->text(0);
}

// The payment is stored under the employee's id and the branch, with the user id kept as recorder.
// The branch lookup, the numbering, the insert and the re-read all run inside one database
// transaction.
void record_transaction(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"paymentType", "amount", "note"});
  const std::string payment_type = checked_payment_type(body.value("paymentType"));
  const std::int64_t amount = checked_amount(body.value("amount"));
  const std::optional<std::string> note = checked_note(body.value("note"));

  const Principal& p = ctx.principal();
  // A user with no employee record, or one whose status is not "active", gets a 409.
  if (!p.employee || p.employee->status != "active") {
    throw ApiError::conflict("Belum punya data karyawan. Hubungi Owner.");
  }
  Database& db = ctx.db();
  Transaction tx(db);
  const Instant now = ctx.app.clock().now();
  NewTransaction t{ctx.organization_id(),
                   booking_branch(db, ctx.organization_id(), p.employee->branch_id),
                   p.employee->id,
                   p.user_id,
                   amount,
                   payment_type,
                   note,
                   local_date(now, organization_zone(db, ctx.organization_id())),
                   now};
  const std::string id = insert_transaction(db, t);
  // The row is read back before commit so that the answer carries the assigned number and the
  // looked-up employee and branch names.
  auto created = find_transaction(db, ctx.organization_id(), id);
  tx.commit();
  ctx.send_json(201, {{"transaction", *created}});
}

// Only the three fields a correction can change go into the audit, so the before and after views
// compare like with like.
nlohmann::json correction_view(const nlohmann::json& t) {
  return {{"paymentType", t["paymentType"]}, {"amount", t["amount"]}, {"note", t["note"]}};
}

// Whether a field is present decides what changes. An absent paymentType or amount is left as it
// is, while "note": null or "" clears the note, because has("note") is true and checked_note gives
// nothing. A body with none of the three fields is a 400.
void correct_transaction(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"paymentType", "amount", "note"});
  if (!body.has("paymentType") && !body.has("amount") && !body.has("note")) {
    throw ApiError::invalid("Tidak ada perubahan yang dikirim.");
  }
  std::optional<std::string> payment_type;
  std::optional<std::int64_t> amount;
  if (body.has("paymentType")) payment_type = checked_payment_type(body.value("paymentType"));
  if (body.has("amount")) amount = checked_amount(body.value("amount"));
  // The note is checked even when absent (null gives nothing), but it is written only when present
  // (see the note update below).
  const std::optional<std::string> note = checked_note(body.value("note"));

  Database& db = ctx.db();
  Transaction tx(db);
  // The row is read after the transaction opens, so the posted check and the updates belong to the
  // same transaction.
  const nlohmann::json before = existing(ctx);
  if (before["status"] != "posted") throw ApiError::conflict("Transaksi sudah dibatalkan.");
  const std::string now = format_instant(ctx.app.clock().now());
  const std::string& id = ctx.param("id");
  if (payment_type) db.run("UPDATE transactions SET payment_type = ? WHERE id = ?", {*payment_type, id});
  if (amount) db.run("UPDATE transactions SET amount = ? WHERE id = ?", {*amount, id});
  if (body.has("note")) db.run("UPDATE transactions SET note = ? WHERE id = ?", {nullable(note), id});
  // updated_at is set on every accepted correction, even when the values sent equal the stored
  // ones.
  db.run("UPDATE transactions SET updated_at = ? WHERE id = ?", {now, id});
  // The row is read again after the updates so that the audit's "after" view holds the stored
  // values. For example, amount 1500 in "before" and 2000 in "after".
  const nlohmann::json after = existing(ctx);
  write_audit(db, ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, "transaction.update", "transaction", id, std::nullopt,
               correction_view(before), correction_view(after), {{"number", before["number"]}}});
  tx.commit();
  ctx.send_no_content();
}

void void_transaction(RequestContext& ctx) {
  const JsonBody& body = ctx.body();
  body.refuse_unknown({"reason"});
  const nlohmann::json& raw = body.value("reason");
  // A missing, null or non-string reason becomes "" and fails the minimum. Length counts code
  // points after trimming, so "  ok " becomes "ok", has length 2, and is refused.
  const std::string reason = raw.is_string() ? trim(raw.get<std::string>()) : "";
  const std::size_t length = character_count(reason);
  if (length < 3) throw ApiError::invalid("Alasan minimal 3 huruf.");
  if (length > 500) throw ApiError::invalid("Alasan maksimal 500 huruf.");

  Database& db = ctx.db();
  Transaction tx(db);
  const nlohmann::json before = existing(ctx);
  // A second void gets a 409 instead of overwriting the first void's reason and time.
  if (before["status"] != "posted") throw ApiError::conflict("Transaksi sudah dibatalkan.");
  const std::string now = format_instant(ctx.app.clock().now());
  // One UPDATE sets the status, the reason, the voiding user and both times from the same now
  // string, so voided_at equals updated_at.
  db.run(
      "UPDATE transactions SET status = 'voided', void_reason = ?, voided_at = ?, voided_by_user_id = ?,"
      " updated_at = ? WHERE id = ?",
      {reason, now, ctx.principal().user_id, now, ctx.param("id")});
  // The audit entry keeps the reason in its own field, and the number and amount in its extra
  // data.
  write_audit(db, ctx.app.clock(),
              {ctx.organization_id(), ctx.principal().user_id, "transaction.void", "transaction", ctx.param("id"),
               reason, {{"status", "posted"}}, {{"status", "voided"}},
               {{"number", before["number"]}, {"amount", before["amount"]}}});
  tx.commit();
  ctx.send_no_content();
}

}  // namespace

void add_transaction_routes(Router& router) {
  // Reads need the module only: cashiers see every cashier's payments.
  router.add("GET", "/api/transactions", Access::member().module("transactions"), list_transactions);
  router.add("GET", "/api/transactions/{id}", Access::member().module("transactions"), show_transaction);
  // Each write route needs one specific permission on top of access to the module.
  router.add("POST", "/api/transactions", Access::member().module("transactions").any_of({"transaction.create"}),
             record_transaction);
  router.add("PATCH", "/api/transactions/{id}",
             Access::member().module("transactions").any_of({"transaction.update"}), correct_transaction);
  router.add("POST", "/api/transactions/{id}/void",
             Access::member().module("transactions").any_of({"transaction.void"}), void_transaction);
}

}  // namespace wirasta
