/*
 * Keeps each cash advance's balance as the sum of its ledger rows and moves the advance's status
 * with every new row. ledger_balance derives that sum in SQL, with repayment types negated.
 * book_ledger_entry reads the status and the balance before the entry, checks the entry type
 * against them, and inserts the row. It then writes the computed status and remaining_amount back
 * to cash_advances. The stored remaining_amount is therefore a copy of the ledger sum that only
 * this path keeps in step.
 */
#include "domain/kasbon/ledger.h"

#include <stdexcept>

#include "domain/auth/secrets.h"
#include "domain/kasbon/cash_advances.h"
#include "http/api_error.h"

namespace wirasta {

namespace {


// These two types are the ones that lower the balance; the list must match the CASE in
// ledger_balance's SQL.
bool is_repayment(const std::string& type) { return type == "manual_payment" || type == "payroll_deduction"; }

}  // namespace

std::int64_t ledger_balance(Database& db, const std::string& advance_id) {
  // COALESCE yields 0 for an advance with no rows. For example, a pay-out of 500000 followed by a
  // manual_payment of 200000 sums to 500000 - 200000 = 300000.
  return db
      .query_one(
          "SELECT COALESCE(SUM(CASE WHEN type IN ('manual_payment', 'payroll_deduction') THEN -amount ELSE amount END),"
          " 0) FROM cash_advance_ledger WHERE advance_id = ?",
          {advance_id})
      ->integer(0);
}

BalanceChange book_ledger_entry(Database& db, const LedgerBooking& b) {
  auto advance = db.query_one("SELECT status, requested_amount FROM cash_advances WHERE id = ?", {b.advance_id});
  if (!advance) throw ApiError::not_found("Kasbon tidak ditemukan.");
  BalanceChange change;
  change.status_before = advance->text(0);
  // The starting balance comes from the ledger itself, not from cash_advances.remaining_amount.
  change.remaining_before = ledger_balance(db, b.advance_id);
  // delta is how far the balance moves. The row always stores b.amount as sent, and only
  // repayments flip the sign here.
  std::int64_t delta = b.amount;

  if (b.type == "advance_disbursement") {
    if (change.status_before != "approved") throw ApiError::conflict(kAdvanceAlreadyMoved);
    // This is a std::invalid_argument rather than an ApiError.
    if (b.amount != advance->integer(1)) throw std::invalid_argument("a pay-out books the requested amount");
  } else if (is_repayment(b.type)) {
    if (change.status_before != "disbursed" && change.status_before != "partially_paid") {
      throw ApiError::conflict(kAdvanceAlreadyMoved);
    }
    if (b.amount < 1) throw ApiError::invalid("Jumlah harus angka tanpa sen, minimal 1.");
    // With 300000 remaining, a repayment of 300001 is refused and one of 300000 is accepted.
    if (b.amount > change.remaining_before) throw ApiError::invalid(kAboveAdvanceBalance);
    delta = -b.amount;
  } else if (b.type == "adjustment" || b.type == "reversal") {
    if (!is_paid_out(change.status_before)) throw ApiError::conflict(kAdvanceAlreadyMoved);
    if (b.amount == 0) throw ApiError::invalid("Jumlah penyesuaian tidak boleh 0.");
    // Signed entries may not push the balance below zero. With 100000 remaining, an adjustment of
    // -150000 would leave -50000 and is refused.
    if (change.remaining_before + b.amount < 0) throw ApiError::invalid(kAboveAdvanceBalance);
  } else {
    throw std::invalid_argument("unknown ledger entry type " + b.type);
  }
  // This runs after the type checks, so a deduction has already passed the repayment rules. Each
  // advance takes at most one deduction per payroll period.
  if (b.type == "payroll_deduction") {
    if (!b.payroll_period_id) throw std::invalid_argument("a payroll deduction names its period");
    if (db.query_one("SELECT 1 FROM cash_advance_ledger WHERE advance_id = ? AND payroll_period_id = ?"
                     " AND type = 'payroll_deduction'",
                     {b.advance_id, *b.payroll_period_id})) {
      throw ApiError::conflict("Potongan gaji periode ini sudah tercatat.");
    }
  }

  change.entry_id = new_id();
  const std::string stamp = format_instant(b.at);
  db.run(
      "INSERT INTO cash_advance_ledger (id, advance_id, type, amount, note, payroll_period_id, created_by_user_id,"
      " created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {change.entry_id, b.advance_id, b.type, b.amount, nullable(b.note), nullable(b.payroll_period_id),
       nullable(b.user_id), stamp});
  // The new balance is computed as before + delta rather than re-queried. For example, 300000 -
  // 300000 = 0 gives `paid`.
  change.remaining_after = change.remaining_before + delta;
  // A nonzero balance gives `partially_paid` in three cases: after a repayment, when the advance
  // was already partially paid, or when a `paid` advance that has had any repayment is raised
  // again. Every other case gives `disbursed`.
  if (change.remaining_after == 0) {
    change.status_after = "paid";
  } else if (is_repayment(b.type) || change.status_before == "partially_paid" ||
             (change.status_before == "paid" && db.query_one("SELECT 1 FROM cash_advance_ledger WHERE advance_id = ?"
                                                             " AND type IN ('manual_payment', 'payroll_deduction')",
                                                             {b.advance_id}))) {
    change.status_after = "partially_paid";
  } else {
    change.status_after = "disbursed";
  }
  db.run("UPDATE cash_advances SET status = ?, remaining_amount = ?, updated_at = ? WHERE id = ?",
         {change.status_after, change.remaining_after, stamp, b.advance_id});
  return change;
}

}  // namespace wirasta
