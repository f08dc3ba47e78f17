/*
 * Turns transaction rows into the API's JSON and stores new posted transactions under a daily
 * number kept per organization. insert_transaction takes the next value from
 * transaction_sequences, combines it with the local date into the number, and inserts the row.
 * find_transaction reads rows through kTransactionColumns, and transaction_json reads that column
 * list by position.
 */
#include "domain/transactions/transactions.h"

#include <cstdio>

#include "domain/auth/secrets.h"

namespace wirasta {

namespace {

// Expects local_date in the form YYYY-MM-DD and removes the hyphens by position. The sequence is
// zero-padded to at least four digits: sequence 12 gives TRX-YYYYMMDD-0012, and 12345 gives
// TRX-YYYYMMDD-12345.
std::string number_of(const std::string& local_date, std::int64_t sequence) {
  std::string digits = local_date.substr(0, 4) + local_date.substr(5, 2) + local_date.substr(8, 2);
  char tail[24];
  std::snprintf(tail, sizeof tail, "%04lld", static_cast<long long>(sequence));
  return "TRX-" + digits + "-" + tail;
}

std::int64_t next_sequence(Database& db, const std::string& organization_id, const std::string& local_date) {
  // This is an upsert. The first call for an organization and day stores 1, and each later call
  // adds 1 to the stored value.
  db.run(
      "INSERT INTO transaction_sequences (organization_id, local_date, last_value) VALUES (?, ?, 1)"
      " ON CONFLICT (organization_id, local_date) DO UPDATE SET last_value = last_value + 1",
      {organization_id, local_date});
  // The upsert above guarantees the row exists, so the result of query_one is dereferenced without
  // a check.
  return db.query_one("SELECT last_value FROM transaction_sequences WHERE organization_id = ? AND local_date = ?",
                      {organization_id, local_date})
      ->integer(0);
}

}  // namespace

// Indices follow the order of kTransactionColumns. Note, void reason and voided time may be NULL
// and become JSON null.
nlohmann::json transaction_json(const Row& row) {
  const auto text_or_null = [&](std::size_t i) -> nlohmann::json {
    if (row.is_null(i)) return nullptr;
    return row.text(i);
  };
  return {{"id", row.text(0)},
          {"number", row.text(1)},
          {"status", row.text(2)},
          {"amount", row.integer(3)},
          {"paymentType", row.text(4)},
          {"note", text_or_null(5)},
          {"localDate", row.text(6)},
          {"createdAt", row.text(7)},
          {"employeeId", row.text(8)},
          {"employeeDisplayName", row.text(9)},
          {"branchName", row.text(10)},
          {"voidReason", text_or_null(11)},
          {"voidedAt", text_or_null(12)}};
}

std::optional<nlohmann::json> find_transaction(Database& db, const std::string& organization_id,
                                               const std::string& id) {
  auto row = db.query_one(std::string("SELECT ") + kTransactionColumns + " " + kTransactionFrom +
                              " WHERE t.id = ? AND t.organization_id = ?",
                          {id, organization_id});
  if (!row) return std::nullopt;
  return transaction_json(*row);
}

std::string insert_transaction(Database& db, const NewTransaction& t) {
  const std::string id = t.id.value_or(new_id());
  // One stamp serves as both created_at and updated_at, so the two times of a new row are equal.
  const std::string stamp = format_instant(t.created_at);
  const std::int64_t sequence = next_sequence(db, t.organization_id, t.local_date);
  db.run(
      "INSERT INTO transactions (id, organization_id, branch_id, employee_id, recorded_by_user_id, number, status,"
      " amount, payment_type, note, local_date, created_at, updated_at)"
      " VALUES (?, ?, ?, ?, ?, ?, 'posted', ?, ?, ?, ?, ?, ?)",
      {id, t.organization_id, t.branch_id, t.employee_id, nullable(t.recorded_by_user_id),
       number_of(t.local_date, sequence), t.amount, t.payment_type, nullable(t.note), t.local_date, stamp, stamp});
  return id;
}

}  // namespace wirasta
