#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "db/database.h"

namespace wirasta {

// The statuses from the pay-out on: only they hold a balance and a ledger.
bool is_paid_out(const std::string& status);

// The columns of an advance as the API shows it (alias `a` for cash_advances).
inline constexpr const char* kAdvanceColumns =
    "a.id, a.employee_id, (SELECT name FROM employees WHERE id = a.employee_id), a.status, a.requested_amount,"
    " a.remaining_amount, a.reason, a.local_date, a.created_at, (SELECT name FROM branches WHERE id = a.branch_id),"
    " a.rejection_reason, a.cancellation_reason";
inline constexpr const char* kAdvanceFrom = "FROM cash_advances a";

nlohmann::json advance_json(const Row& row);
// The organization's advance without its ledger, or nothing.
std::optional<nlohmann::json> find_advance(Database& db, const std::string& organization_id, const std::string& id);
// The advance's ledger entries in booking order.
nlohmann::json ledger_json(Database& db, const std::string& advance_id);

}  // namespace wirasta
