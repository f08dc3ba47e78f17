#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// The columns of a transaction as the API shows it, with its recorder's and
// its branch's names (alias `t` for transactions). The names are looked up per
// returned row rather than joined, so a summary over the same filter reads
// nothing but the transactions' own index.
inline constexpr const char* kTransactionColumns =
    "t.id, t.number, t.status, t.amount, t.payment_type, t.note, t.local_date, t.created_at, t.employee_id,"
    " (SELECT name FROM employees WHERE id = t.employee_id), (SELECT name FROM branches WHERE id = t.branch_id),"
    " t.void_reason, t.voided_at";
inline constexpr const char* kTransactionFrom = "FROM transactions t";

nlohmann::json transaction_json(const Row& row);
// The organization's transaction, or nothing (another organization's counts as missing).
std::optional<nlohmann::json> find_transaction(Database& db, const std::string& organization_id, const std::string& id);

struct NewTransaction {
  std::string organization_id;
  std::string branch_id;
  std::string employee_id;
  std::optional<std::string> recorded_by_user_id;
  std::int64_t amount = 0;
  std::string payment_type;
  std::optional<std::string> note;
  std::string local_date;
  Instant created_at;
  std::optional<std::string> id = std::nullopt;  // a given id (the demo's planned payments), else a new one
};

// Stores a posted transaction under the organization's next number of its day
// (TRX-YYYYMMDD-NNNN, from 0001, more digits past 9999). Call inside a
// database transaction so that taking the number and storing the row are one
// step; the unique index on (organization, number) is the last guard.
// Answers the new id.
std::string insert_transaction(Database& db, const NewTransaction& t);

}  // namespace wirasta
