#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// Refusals of an entry: the advance has moved on, or a repayment is more than it owes.
inline constexpr const char* kAdvanceAlreadyMoved = "Kasbon sudah diproses.";
inline constexpr const char* kAboveAdvanceBalance = "Jumlah melebihi sisa kasbon.";

// One movement of an advance's balance. `amount` is the entry as shown:
// `advance_disbursement` the amount paid out (the requested amount),
// `manual_payment` and `payroll_deduction` the amount repaid (positive, it
// lowers the balance), `adjustment` and `reversal` signed.
struct LedgerBooking {
  std::string advance_id;
  std::string type;
  std::int64_t amount = 0;
  std::optional<std::string> note;
  std::optional<std::string> payroll_period_id;  // `payroll_deduction` only, and required there
  std::optional<std::string> user_id;            // who booked it; none for the service itself
  Instant at;
};

struct BalanceChange {
  std::string entry_id;
  std::string status_before;
  std::string status_after;
  std::int64_t remaining_before = 0;
  std::int64_t remaining_after = 0;
};

// The one way any entry enters an advance's ledger; call it inside a database
// transaction. The balance is the ledger's sum before and after the entry;
// the advance's status follows it: pay-out → `disbursed`, 0 → `paid`, a
// balance left after any repayment → `partially_paid`. Refusals (ApiError):
// 404 for an unknown advance; 409 "Kasbon sudah diproses." when the status does
// not allow the entry (pay-out only from `approved`, everything else only on
// paid-out advances, repayments not once `paid`); 409 for a second deduction
// of the same payroll period; 400 "Jumlah melebihi sisa kasbon." for a
// repayment above the balance or an entry that would take it below 0.
BalanceChange book_ledger_entry(Database& db, const LedgerBooking& booking);

// The balance an advance owes by its ledger: pay-out, adjustments and reversals
// add, repayments subtract.
std::int64_t ledger_balance(Database& db, const std::string& advance_id);

}  // namespace wirasta
