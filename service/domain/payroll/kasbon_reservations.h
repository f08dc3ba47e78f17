#pragma once

#include <cstdint>
#include <string>

#include "db/database.h"

namespace wirasta {

// The part of an advance's balance that frozen, not yet paid payroll periods
// (`locked`, `unlocking`) will deduct when they are marked paid: their
// unbooked kasbon items. A cash repayment may take only what is left.
std::int64_t kasbon_reserved_by_payroll(Database& db, const std::string& advance_id);

}  // namespace wirasta
