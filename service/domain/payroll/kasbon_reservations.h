#pragma once

#include <cstdint>
#include <string>

#include "db/database.h"

namespace wirasta {

// The part of an advance's balance that frozen, not yet paid payroll periods
// will deduct when they are marked paid; a cash repayment may take only what
// is left. Payroll periods own this answer: until they freeze any, nothing is
// reserved.
std::int64_t kasbon_reserved_by_payroll(Database& db, const std::string& advance_id);

}  // namespace wirasta
