/*
 * Reads cash advances for the API. It provides the paid-out status test, the JSON shape of one
 * advance built from kAdvanceColumns, a single lookup scoped to the organization, and an advance's
 * ledger entries in the order they were booked.
 */
#include "domain/kasbon/cash_advances.h"

#include "db/row_json.h"

namespace wirasta {

bool is_paid_out(const std::string& status) {
  return status == "disbursed" || status == "partially_paid" || status == "paid";
}

// Indexes follow kAdvanceColumns: 2 is the employee's name and 9 the branch name, and the two
// reasons become null when unset.
nlohmann::json advance_json(const Row& row) {
  return {{"id", row.text(0)},
          {"employeeId", row.text(1)},
          {"employeeDisplayName", row.text(2)},
          {"status", row.text(3)},
          {"requestedAmount", row.integer(4)},
          {"remainingAmount", row.integer(5)},
          {"reason", row.text(6)},
          {"localDate", row.text(7)},
          {"createdAt", row.text(8)},
          {"branchName", row.text(9)},
          {"rejectionReason", text_or_null(row, 10)},
          {"cancellationReason", text_or_null(row, 11)}};
}

std::optional<nlohmann::json> find_advance(Database& db, const std::string& organization_id, const std::string& id) {
  // Matching the organization as well makes another organization's advance look missing.
  auto row = db.query_one(std::string("SELECT ") + kAdvanceColumns + " " + kAdvanceFrom +
                              " WHERE a.id = ? AND a.organization_id = ?",
                          {id, organization_id});
  if (!row) return std::nullopt;
  return advance_json(*row);
}

nlohmann::json ledger_json(Database& db, const std::string& advance_id) {
  nlohmann::json entries = nlohmann::json::array();
  // Ordering by rowid lists the entries in insertion order, which is the booking order.
  for (const Row& row : db.query("SELECT id, type, amount, note, created_at FROM cash_advance_ledger"
                                 " WHERE advance_id = ? ORDER BY rowid",
                                 {advance_id})) {
    entries.push_back({{"id", row.text(0)},
                       {"type", row.text(1)},
                       {"amount", row.integer(2)},
                       {"note", text_or_null(row, 3)},
                       {"createdAt", row.text(4)}});
  }
  return entries;
}

}  // namespace wirasta
