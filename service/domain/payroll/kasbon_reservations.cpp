#include "domain/payroll/kasbon_reservations.h"

namespace wirasta {

std::int64_t kasbon_reserved_by_payroll(Database& db, const std::string& advance_id) {
  // A locked (or unlocking) period has its lines, kasbon items included,
  // fixed; paying it books them. Until then they hold their part of the balance.
  auto row = db.query_one(
      "SELECT COALESCE(SUM(i.amount), 0) FROM payroll_kasbon_items i"
      " JOIN payroll_periods p ON p.id = i.period_id"
      " WHERE i.cash_advance_id = ? AND i.ledger_id IS NULL AND p.status IN ('locked', 'unlocking')",
      {advance_id});
  return row ? row->integer(0) : 0;
}

}  // namespace wirasta
